"""Getting to the game's level screen and playing it, for the end-to-end
tests and the screenshot gallery."""

import math
import threading
import time

import harness

PLAY = 0  # the main menu's entry

# The field's border is drawn around (200, 40)-(439, 439) in (40, 240, 20):
# its middle ring, two pixels out, has the plain colour; so has the panels'.
FIELD_GREEN = (40, 240, 20)
FIELD_RING = [(197, 240), (442, 240), (320, 37), (320, 442)]
PANEL_GREEN = (20, 240, 40)
PANEL_RING = [(457, 85), (613, 85), (457, 170), (583, 170)]

# The field above the launcher, where the items settle.
FIELD_TOP = (200, 40, 240, 280)
# The whole field, and the middle of the launcher's item at (120, 355) in it.
FIELD = (200, 40, 240, 400)
LAUNCHER = (312, 387, 16, 16)
# The arrow wheel around the launcher: it turns only while a turn is aimed.
WHEEL = (270, 320, 100, 100)

# The "Escape?" question: a frame at (254, 100) with the title row and then
# "Yes" and "No"; "Yes" is lit first.
QUESTION_FRAME = (256, 103)
YES_PROBE, NO_PROBE = (272, 163), (272, 186)
MENU_FRAME, LIT = (140, 140, 140), (180, 0, 0)

# A message box: light grey from (250, 100) for the shortest texts.
MESSAGE_PROBE, MESSAGE_GREY = (320, 105), (200, 200, 200)
MESSAGE_PROBES = [(252, 103), MESSAGE_PROBE, (388, 103), (320, 157)]


# A few pixels of the launcher's item, read fast.
LAUNCHER_PROBES = [(LAUNCHER[0] + dx, LAUNCHER[1] + dy) for dx, dy in
                   ((2, 2), (13, 2), (8, 8), (2, 13), (13, 13))]


# The arrow wheel turns about (320, 395) on the screen; the red arrow stands
# 40 to 70 pixels from there, above it whatever the angle (at most 1.2 rad).
WHEEL_CENTRE = (320, 395)
ARROW_RING = (40, 70)


def arrow_angle(image):
    """The arrow's angle in radians (0 up, positive to the right), from the
    red pixels of the arrow; None when none are seen."""
    cx, cy = WHEEL_CENTRE
    inner, outer = ARROW_RING
    sx = sy = n = 0
    for y in range(cy - outer, cy - 3):
        for x in range(cx - outer, cx + outer + 1):
            if not inner <= math.hypot(x - cx, y - cy) <= outer:
                continue
            r, g, b = image.pixel(x, y)
            if r > 170 and g < 90 and b < 90:
                sx, sy, n = sx + x - cx, sy + y - cy, n + 1
    return math.atan2(sx / n, -sy / n) if n > 20 else None


# A ring of pixels the arrow crosses, every 0.05 rad from -1.25 to 1.25, at
# 55 pixels from the wheel's middle: read fast, they tell the arrow's angle.
ARROW_ANGLES = [a / 100.0 for a in range(-125, 126, 5)]
ARROW_PROBES = [(int(round(WHEEL_CENTRE[0] + 55 * math.sin(a))),
                 int(round(WHEEL_CENTRE[1] - 55 * math.cos(a)))) for a in ARROW_ANGLES]
# How long before the arrow stands straight up a press is made: what the
# press takes to reach the game's next frame.
PRESS_AHEAD = 0.03


def arrow_angle_now(game):
    """The arrow's angle, from the ring of pixels it crosses; None when
    unseen."""
    colours = game.probe(ARROW_PROBES)
    red = [a for a, (r, g, b) in zip(ARROW_ANGLES, colours or []) if r > 170 and g < 90 and b < 90]
    return sum(red) / len(red) if red else None


def press_straight_up(game, timeout=5.0):
    """Presses space as the swinging arrow comes to stand straight up: when
    the last two readings of it say it gets there within PRESS_AHEAD. After
    timeout, presses wherever it stands."""
    start, last = time.monotonic(), None
    while time.monotonic() - start < timeout:
        now, angle = time.monotonic(), arrow_angle_now(game)
        if angle is None:
            continue
        if last and angle != last[1]:
            speed = (angle - last[1]) / (now - last[0])
            if angle * speed < 0 and -angle / speed <= PRESS_AHEAD:
                break
        if not last or angle != last[1]:
            last = (now, angle)
    return game.press()


def steady_angle(game, timeout=10):
    """The arrow's angle once two looks agree: it stands still."""
    last = [None]

    def steady():
        angle = arrow_angle(game.grab())
        same, last[0] = angle == last[0], angle
        return angle if same and angle is not None else None
    return game.wait(steady, timeout, "the arrow to stand still")


# Pixels of the arrow when it points straight up.
ARROW_UP = [(318, 340), (320, 340), (322, 340)]


def sweep_up(game):
    """Where the player moves the arrow (two switches, hold or step
    scanning): holds space until the arrow points straight up, red right
    above the wheel's middle; returns its angle once let go."""
    def up():
        return any(r > 170 and g < 90 and b < 90 for r, g, b in game.probe(ARROW_UP) or [])
    game.key_down()
    try:
        game.wait(up, 20, "the sweep to bring the arrow up", interval=0.002)
    finally:
        game.key_up()
    return steady_angle(game)


def message_shown(image):
    return all(image.pixel(x, y) == MESSAGE_GREY for x, y in MESSAGE_PROBES)


def screen_after_level(game, shot):
    """What shows once a level ended, shot being a picture just grabbed:
    "message", "page" (the best scores after a game that scored), "menu" or
    "level" (a turn of the next level); None in between."""
    if message_shown(shot):
        return "message"
    if game.page_shown():
        return "page"
    if game.menu_row() is not None:
        return "menu"
    return "level" if level_screen(game) else None


def close_best_scores(game):
    """After the press that closed the message ending a game: the "Best
    Scores" page follows when the game got into the table (it scored), and
    is closed; returns once the main menu is back."""
    def which():
        if game.page_shown():
            return "page"
        return "menu" if game.menu_row() is not None else None
    if game.wait(which, 20, 'the "Best Scores" page or the main menu') == "page":
        game.wait_page()
        game.press()
        game.wait_page_closed()


def level_screen(game):
    colours = game.probe(FIELD_RING + PANEL_RING)
    return bool(colours) and colours[:4] == [FIELD_GREEN] * 4 and \
        colours[4:] == [PANEL_GREEN] * 4


def wait_aiming(game, timeout=10):
    """Waits until a turn is aimed: the arrow wheel turns between two looks
    (it stands still while an item flies, bursts or is taken away)."""
    first = game.grab().region(*WHEEL)
    game.wait(lambda: game.grab().region(*WHEEL) != first, timeout, "the arrow to swing")


def enter_level(game):
    """From the main menu to level 1's screen."""
    game.pick(PLAY)
    game.wait(lambda: level_screen(game), 10 + game.pick_delay(), "the level screen")


def start_level(game):
    game.to_main_menu()
    enter_level(game)
    wait_aiming(game)


def question_asked(game):
    """The "Escape?" question is on the screen with "Yes" lit."""
    return game.probe([QUESTION_FRAME, YES_PROBE]) == [MENU_FRAME, LIT]


def ask_to_leave(game, shots=3):
    """Fires and clicks the window's close button as soon as the item is
    seen leaving the launcher, until the "Escape?" question comes with "Yes"
    lit; False when it did not come in that many shots. A click that still
    comes after the flight (a short one, a slow machine) is forgotten: then
    the next shot tries again."""
    for _ in range(shots):
        loaded = game.probe(LAUNCHER_PROBES)
        game.press()
        game.wait(lambda: game.probe(LAUNCHER_PROBES) != loaded, 5,
                  "the item leaving the launcher")
        game.close_window()
        try:
            harness.wait_until(lambda: question_asked(game), 5,
                               'the "Escape?" question with "Yes" lit')
            return True
        except harness.Timeout:
            wait_aiming(game)
    return False


def launcher(image):
    """The middle of the item on the launcher, as raw bytes."""
    return image.region(*LAUNCHER)


# Gurk's loading pose, which he takes for the first 20 ticks of every turn
# while he lifts the new item into the launcher: at these two pixels his
# other poses let the field show through.
GURK_LOADING = [(252, 426), (290, 405)]
GURK_LOADING_COLOUR = (226, 230, 238)


def gurk_loading(game):
    return game.probe(GURK_LOADING) == [GURK_LOADING_COLOUR] * len(GURK_LOADING)


def shoot(game, after=0.0, frames=None, during=None, press=None):
    """One shot, fired `after` seconds after Gurk has loaded the turn's item;
    returns True once the next turn has begun (its item lies on the
    launcher, so the flight and whatever the shot set off, a removal or a
    burst, are over), or False when the shot ended the level and a message
    box shows instead. A press during the flight would ask "Escape?", so
    nothing is pressed before then.

    A turn begins with Gurk's loading pose, which lasts 0.4 s: the launcher
    and Gurk are watched through a few pixels, read fast, since a flight can
    be over within a fifth of a second once the field reaches down to the
    launcher. A machine busy enough can let the pose go by undrawn or
    unseen: then the arrow swinging again says the next turn has begun.

    With a list as `frames`, every picture grabbed from the press on is
    appended to it; the picture just before the press comes first. With a
    callable as `during`, it is called right after the press, while the item
    flies. A callable as `press` makes the press instead of space."""
    game.wait(lambda: not gurk_loading(game), 5, "Gurk to load the item", interval=0.005)
    time.sleep(after)
    loaded = game.probe(LAUNCHER_PROBES)
    grabbing = threading.Event()
    grabber = None
    if frames is not None:
        # The pictures from the press on, until the next turn, grabbed beside
        # the watch so that they cannot make it slower.
        frames.append(game.grab())

        def grab():
            while not grabbing.wait(0):
                frames.append(game.grab())
        grabber = threading.Thread(target=grab)
    # With step scanning a press would move the arrow: the shot goes off by
    # itself once the wait for it has passed (20 s at the most). A drunk Gurk
    # may have fired by himself meanwhile: then nothing is pressed either, as
    # the press would ask to leave.
    stepping = press is None and game.scans_by_steps()
    if not stepping and game.probe(LAUNCHER_PROBES) == loaded:
        (press or game.press)()
    if grabber:
        grabber.start()
    try:
        if during:
            during()
        game.wait(lambda: game.probe(LAUNCHER_PROBES) not in (None, loaded),
                  25 if stepping else 5, "the item leaving the launcher", interval=0.005)
        loading = [(point, GURK_LOADING_COLOUR) for point in GURK_LOADING]
        message = [(point, MESSAGE_GREY) for point in MESSAGE_PROBES]
        question = [(QUESTION_FRAME, MENU_FRAME), (YES_PROBE, LIT)]

        def swinging():
            """The arrow swinging again, which it does only while a turn is
            aimed: the next turn, when a machine too busy to draw the
            loading pose, or to look at it, let it go by unseen."""
            if stepping:
                return None
            first = arrow_angle_now(game)
            time.sleep(0.06)  # three frames: not a wait, a look at the motion
            second = arrow_angle_now(game)
            return 0 if None not in (first, second) and first != second else None
        while True:
            seen = game.wait_sight([loading, message, question], 30, "the next turn",
                                   otherwise=swinging)
            if seen < 2:
                return seen == 0
            if press or stepping:
                raise AssertionError('"Escape?" asked during a shot not made by space')
            # He fired just before the press, which asked "Escape?": "No",
            # and the flight goes on.
            game.wait(lambda: game.probe([NO_PROBE]) == [LIT], 10, '"No" lit')
            game.press()
    finally:
        grabbing.set()
        if grabber:
            grabber.join()
            frames.append(game.grab())  # the last, from the next turn on


SCORE = (460, 65, 151, 41)  # the score's digits
LATE = 4.2  # seconds from loading to the press: the shot rests after 4.02 s


def changed_pixels(a, b, rect):
    """How many pixels of a rectangle differ between two pictures."""
    ra, rb = a.region(*rect), b.region(*rect)
    return sum(ra[i:i + 3] != rb[i:i + 3] for i in range(0, len(ra), 3))


def liveliest(frames):
    """Of the pictures after the press, the one that differs most over the
    field from the picture before it: the fullest moment of an animation."""
    before = frames[0]
    return max(frames[1:], key=lambda image: changed_pixels(before, image, FIELD))


def burst(game, shots=15):
    """Late shots until one bursts (3 in 10 do); returns the picture of the
    splash at its fullest. A burst leaves the field as it was."""
    start_level(game)
    for _ in range(shots):
        frames = []
        shoot(game, LATE, frames)
        if frames[0].region(*FIELD_TOP) == frames[-1].region(*FIELD_TOP):
            return liveliest(frames)
    raise AssertionError("no burst in %d late shots" % shots)


def removal(game, shots=25):
    """Quick shots (they never burst) until one scores; returns the picture
    of the items being sucked away."""
    start_level(game)
    for _ in range(shots):
        frames = []
        shoot(game, 0.0, frames)
        if frames[0].region(*SCORE) != frames[-1].region(*SCORE):
            return liveliest(frames)
    raise AssertionError("no group removed in %d shots" % shots)


# Where every message box lies, whatever its text's length.
MESSAGE_AREA = (150, 95, 341, 71)


def lose_game(game):
    """From a turn being aimed: quick shots until one scores (so that the game
    reaches the best scores), then every shot straight up, so that the items
    pile up under the top row until one comes to rest on the bottom row and
    the level is lost; every message closed, until the game is over and the
    screen after it shows: "page" (the "Best Scores" page) or "menu" (after
    a game that ended before it scored)."""
    scored = False
    for _ in range(4):  # levels
        while True:
            before = game.grab().region(*SCORE)
            aim = (lambda: press_straight_up(game)) if scored else None
            if not shoot(game, press=aim):
                break
            scored = scored or game.grab().region(*SCORE) != before
        while True:  # the messages of a won level, or "Game Over"
            box = game.grab().region(*MESSAGE_AREA)
            game.press()

            def after():
                shot = game.grab()
                if shot.region(*MESSAGE_AREA) == box:
                    return None  # the box not closed yet
                return screen_after_level(game, shot)
            screen = game.wait(after, 30, "what follows the message")
            if screen != "message":
                break
        if screen != "level":
            return screen
        wait_aiming(game)
    raise AssertionError("the game went on after its four levels")
