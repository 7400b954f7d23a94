#!/usr/bin/env python3
"""Checks who may use whom.

Each folder with code is a library in one layer. A file may include a header of its own
layer or of a layer listed before it; a core library (one that draws nothing) may never
include a library of screens, and is never compiled with Qt Widgets.

usage: check_layers.py SOURCE_DIR [compile_commands.json]
"""
import json
import os
import re
import sys

# Lowest first. "core" libraries link Qt Core, Gui and Sql only; "screens" may use widgets.
LAYERS = [
    ("platform/tool", "core"),
    ("platform/db", "core"),
    ("platform/core", "core"),
    ("platform/device", "core"),
    ("platform/printform", "core"),
    ("platform/report", "core"),
    ("platform/admin", "core"),
    ("platform/ui", "screens"),
    ("platform/outbar", "screens"),
    ("platform/preview", "screens"),
    ("framework/core", "core"),
    ("framework/forms", "screens"),
    ("masters/core", "core"),
    ("masters/screens", "screens"),
    ("masters/setup/core", "core"),
    ("masters/setup/screens", "screens"),
    ("masters/prices/core", "core"),
    ("masters/prices/screens", "screens"),
    ("masters/config/core", "core"),
    ("masters/config/screens", "screens"),
    ("masters/people/core", "core"),
    ("masters/people/screens", "screens"),
    ("posting/gl", "core"),
    ("posting/stockjob", "core"),
    ("posting/core", "core"),
    ("posting/screens", "screens"),
    ("pos/core", "core"),
    ("pos/screens", "screens"),
    ("backoffice/core", "core"),
    ("backoffice/screens", "screens"),
    ("reports/core", "core"),
    ("reports/screens", "screens"),
    ("reports/sales/core", "core"),
    ("reports/sales/screens", "screens"),
    ("reports/profit/core", "core"),
    ("reports/profit/screens", "screens"),
    ("reports/cashier/core", "core"),
    ("reports/cashier/screens", "screens"),
    ("app/sample", "core"),
    ("app", "screens"),
]
# Test and benchmark code may use anything; the build's own files are not code.
FREE = {"tests", "bench", "cmake", "resources", "scripts"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def layer_of(path):
    """The index of the layer a source path (relative to the source root) belongs to."""
    best = None
    for index, (folder, _) in enumerate(LAYERS):
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(LAYERS[best][0]):
                best = index
    return best


def may_use(user, used):
    if used > user:
        return False
    return not (LAYERS[user][1] == "core" and LAYERS[used][1] == "screens")


def check_includes(root):
    faults = []
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        top = rel_folder.split(os.sep)[0]
        if rel_folder != "." and (top in FREE or top.startswith((".", "build"))):
            dirs[:] = []
            continue
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            rel = os.path.normpath(os.path.join(rel_folder, name))
            user = layer_of(rel)
            if user is None:
                faults.append(f"{rel}: folder is in no layer (add it to the list in {sys.argv[0]})")
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as source:
                text = source.read()
            for header in INCLUDE.findall(text):
                if "/" not in header:
                    continue  # a header beside the file
                used = layer_of(header)
                if used is None:
                    faults.append(f"{rel}: includes {header}, which is in no layer")
                elif not may_use(user, used):
                    faults.append(f"{rel}: {LAYERS[user][0]} may not use {LAYERS[used][0]} ({header})")
    return faults


def check_widgets(root, commands_file):
    faults = []
    with open(commands_file, encoding="utf-8") as f:
        commands = json.load(f)
    build = os.path.realpath(os.path.dirname(commands_file))
    for entry in commands:
        path = os.path.realpath(entry["file"])
        if path.startswith(build + os.sep):
            # A unity or generated file stands for the folder whose target made it.
            parts = os.path.relpath(path, build).split(os.sep)
            made = next(i for i, part in enumerate(parts)
                        if part == "CMakeFiles" or part.endswith("_autogen") or i == len(parts) - 1)
            path = "/".join(parts[:made] + [f"(generated {parts[-1]})"])
        else:
            path = os.path.relpath(path, os.path.realpath(root))
        layer = layer_of(path)
        if layer is None or LAYERS[layer][1] != "core":
            continue
        command = entry.get("command") or " ".join(entry.get("arguments", []))
        if "QT_WIDGETS_LIB" in command:
            faults.append(f"{path}: the core library {LAYERS[layer][0]} is built with Qt Widgets")
    return faults


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    faults = check_includes(root)
    if len(sys.argv) > 2:
        faults += check_widgets(root, sys.argv[2])
    for fault in sorted(set(faults)):
        print(fault)
    print(f"{len(faults)} layering faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
