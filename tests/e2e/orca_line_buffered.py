#!/usr/bin/python3
"""Runs Orca with every file it writes, its debug log too, written out line by line: a test
reads what Orca said as soon as it said it, where Orca's own buffered log would hold the
last lines back until more came.

    orca_line_buffered.py <orca program> <argument>...
"""

import builtins
import runpy
import sys

buffered_open = builtins.open


def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return buffered_open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv = sys.argv[1:]
runpy.run_path(sys.argv[0], run_name="__main__")
