"""Lists the test methods of an end-to-end test file, one "Class.method" per
line, in the order they stand, so that the build can register each as a
test of its own: ctest then runs them side by side.

    python3 tests/e2e/list_tests.py test_FILE.py
"""

import ast
import sys


def test_ids(path):
    with open(path) as f:
        tree = ast.parse(f.read(), path)
    ids = []
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            ids += ["%s.%s" % (node.name, item.name) for item in node.body
                    if isinstance(item, ast.FunctionDef) and item.name.startswith("test_")]
    return ids


if __name__ == "__main__":
    print("\n".join(test_ids(sys.argv[1])))
