#!/usr/bin/env python3
"""The check of kept service bodies, on a small interface header of its own."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-service-noops.py")

HEADER = """\
#pragma once
// virtual void in_a_comment() {}
class Services {
 public:
  virtual ~Services() = default;
  virtual void pure_one(int a) = 0;
  virtual int neutral() { return 0; }
  virtual const char* text() { return "{ virtual void in_a_string() {} }"; }
  virtual void spread(int a,
                      int b) {
    (void)a;
  }
  virtual float defined_elsewhere(float x);
  struct Nested {
    virtual bool nested_hook() { return false; }
  };
  void plain() {}
};
enum class Kind : int { A, B };
class Other : public Services {
 public:
  virtual void neutral_twin() {}
  int neutral() override { return 1; }
};
"""


def run(root, table_rows):
    table = os.path.join(root, "table.txt")
    with open(table, "w") as f:
        f.write("# comment\n" + "".join(r + "\n" for r in table_rows))
    p = subprocess.run([sys.executable, TOOL, "--root", root, "--table", table, "i/services.h"],
                       capture_output=True, text=True)
    return p.returncode, p.stderr


class CheckServiceNoops(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.dir.name, "i"))
        with open(os.path.join(self.dir.name, "i", "services.h"), "w") as f:
            f.write(HEADER)

    def tearDown(self):
        self.dir.cleanup()

    def test_every_kind_of_body_without_a_row_is_named(self):
        code, err = run(self.dir.name, [])
        self.assertEqual(code, 1)
        for name in ("Services::neutral", "Services::text", "Services::spread", "Services::defined_elsewhere",
                     "Nested::nested_hook", "Other::neutral_twin"):
            self.assertIn(name, err)
        for name in ("::pure_one", "~Services", "::plain", "::in_a_comment", "::in_a_string", "Other::neutral "):
            self.assertNotIn(name, err)
        self.assertIn("i/services.h:9 Services::spread { (void)a; }", err)

    def test_rows_pass_and_a_stale_or_unsorted_row_fails(self):
        rows = ["i/services.h Nested::nested_hook | a hook",
                "i/services.h defined_elsewhere | composed default",
                "i/services.h neutral | none",
                "i/services.h neutral_twin | none",
                "i/services.h spread | none",
                "i/services.h text | none"]
        self.assertEqual(run(self.dir.name, rows), (0, ""))
        code, err = run(self.dir.name, rows + ["i/services.h zzz_gone | was kept"])
        self.assertEqual(code, 1)
        self.assertIn("zzz_gone keeps no body any more", err)
        code, err = run(self.dir.name, rows[1:] + rows[:1])
        self.assertEqual(code, 1)
        self.assertIn("out of order", err)
        code, err = run(self.dir.name, rows[:2] + ["i/services.h neutral |"] + rows[3:])
        self.assertEqual(code, 1)
        self.assertIn("not '<header> <operation> | <reason>'", err)


if __name__ == "__main__":
    unittest.main()
