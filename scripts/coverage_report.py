#!/usr/bin/env python3
"""Lists the functions of src/ that a run of a coverage build never entered.

    coverage_report.py BUILD_DIR SOURCE_DIR TITLE > REPORT

Reads every counter file of the build (and the notes of objects that never ran, as zeros) through gcov's JSON output.
A function counts as run when any object that holds it ran it: a header's inline function is in many objects, and a
template in many instantiations, so they are merged by source file and line. A function that no object emitted (an
inline one that nothing calls) is in no note, and so in no list."""

import collections
import concurrent.futures
import json
import os
import subprocess
import sys

BATCH = 64


def gcov(notes):
    """The JSON documents that gcov writes for a batch of note files, one a line. A file that gcov cannot read stops
    it there, so a batch that fails is read again a file at a time, and the files that fail alone are named."""
    result = subprocess.run(["gcov", "--json-format", "--stdout", *notes], capture_output=True, text=True, check=False)
    documents = [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]
    if len(documents) == len(notes):
        return documents
    if len(notes) == 1:
        print(f"gcov cannot read {notes[0]}: {result.stderr.strip()}", file=sys.stderr)
        return documents
    return [document for note in notes for document in gcov([note])]


def note_files(build):
    for folder, _, files in os.walk(build):
        for name in files:
            if name.endswith(".gcno"):
                yield os.path.join(folder, name)


def read_functions(build, source, jobs):
    """{(file, line, column): [name, count]} for every function of a file under source/src."""
    src = os.path.join(source, "src") + os.sep
    functions = {}
    notes = sorted(note_files(build))
    batches = [notes[i : i + BATCH] for i in range(0, len(notes), BATCH)]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for documents in pool.map(gcov, batches):
            for document in documents:
                cwd = document.get("current_working_directory", build)
                for entry in document["files"]:
                    path = os.path.realpath(os.path.join(cwd, entry["file"]))
                    if not path.startswith(src):
                        continue
                    relative = os.path.relpath(path, source)
                    for function in entry["functions"]:
                        key = (relative, function["start_line"], function["start_column"])
                        name = function.get("demangled_name") or function["name"]
                        known = functions.setdefault(key, [name, 0])
                        known[1] += function["execution_count"]
                        if len(name) < len(known[0]):
                            known[0] = name  # of a template's instantiations, the shortest name reads best
    return functions


def folder_of(path):
    """src/world/area/x.cpp -> src/world/area; src/video/x.cpp -> src/video."""
    parts = path.split("/")
    return "/".join(parts[: min(3, len(parts) - 1)])


def shorten(name, limit=160):
    return name if len(name) <= limit else name[: limit - 3] + "..."


def report(functions, title, out):
    files = collections.defaultdict(list)
    for (path, line, _), (name, count) in functions.items():
        files[path].append((line, name, count))

    folders = collections.defaultdict(lambda: [0, 0, 0, 0])  # functions run, functions, files with nothing run, files
    for path, entries in files.items():
        run = sum(1 for _, _, count in entries if count)
        totals = folders[folder_of(path)]
        totals[0] += run
        totals[1] += len(entries)
        totals[2] += run == 0
        totals[3] += 1

    every_run = sum(t[0] for t in folders.values())
    every = sum(t[1] for t in folders.values())
    out.write(f"{title}\n\n")
    out.write(f"Functions run: {every_run} of {every} ({100 * every_run / max(every, 1):.1f}%)\n")
    out.write(f"Files with nothing run: {sum(t[2] for t in folders.values())} of {len(files)}\n\n")
    out.write("By folder: functions run, and files with nothing run\n")
    for folder in sorted(folders):
        run, total, idle, count = folders[folder]
        out.write(f"  {folder:<28} {run:>5}/{total:<5} {100 * run / total:5.1f}%   {idle:>3} of {count:<3} files idle\n")

    def order(path):
        entries = files[path]
        run = sum(1 for _, _, count in entries if count)
        return (run > 0, path)

    idle_header_written = partly_header_written = False
    for path in sorted(files, key=order):
        entries = sorted(files[path])
        run = sum(1 for _, _, count in entries if count)
        if run == len(entries):
            continue
        if not run and not idle_header_written:
            out.write("\nFiles with nothing run\n")
            idle_header_written = True
        if run and not partly_header_written:
            out.write("\nFiles partly run: the functions never run\n")
            partly_header_written = True
        out.write(f"\n{path}: {run}/{len(entries)} functions run ({100 * run / len(entries):.0f}%)\n")
        for line, name, count in entries:
            if not count:
                out.write(f"  {line:>5}  {shorten(name)}\n")

    fully = sorted(path for path, entries in files.items() if all(count for _, _, count in entries))
    out.write(f"\nFiles with every function run: {len(fully)}\n")
    for path in fully:
        out.write(f"  {path}\n")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    build, source, title = sys.argv[1:]
    jobs = int(os.environ.get("COVERAGE_JOBS", os.cpu_count() or 1))
    report(read_functions(os.path.realpath(build), os.path.realpath(source), jobs), title, sys.stdout)


if __name__ == "__main__":
    main()
