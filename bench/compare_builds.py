#!/usr/bin/env python3
"""Times two builds of vestrel side by side, interleaved.

    python3 bench/compare_builds.py ROUNDS OLD_BUILD_DIR NEW_BUILD_DIR [OUT.json]

Each build directory holds `vestrel` and `bench/vestrel_bench`. Every round
runs, for both builds in random order: the in-process search of (a)
examples/cub0.txt, which fills the table, and of (b)
examples/solved-after-search/cub0.txt (three repetitions each, their
median), and the executable three times on (a) in a folder of its own.
Prints the medians and the median of the per-round ratios new / old, which
shifts in the machine's load affect least.
"""
import json
import os
import random
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
CUBES = {"a": "search/fullTable", "b": "search/solvedAfterSearch"}


def search_benchmark(bench, cube):
    """The registered name of a build's search benchmark for a cube.

    Builds up to commit f1710b3 (c139058, which docs/performance.md compares
    with, among them) registered the search by the index as <name>/index,
    beside a <name>/scan variant; later builds register <name> alone.
    """
    listed = subprocess.run([bench, "--benchmark_list_tests"], capture_output=True,
                            text=True, check=True).stdout.split()
    for name in (CUBES[cube] + "/index", CUBES[cube]):
        if any(n == name or n.startswith(name + "/real_time") for n in listed):
            return name
    raise SystemExit(f"{bench}: no benchmark for {CUBES[cube]}")


def run_bench(bench, name, json_out):
    subprocess.run([bench, f"--benchmark_filter=^{name}/", "--benchmark_repetitions=3",
                    "--benchmark_min_time=0.01", f"--benchmark_out={json_out}",
                    "--benchmark_out_format=json"], capture_output=True, check=True)
    with open(json_out) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("aggregate_name") == "median":
                return b["cpu_time"], b["real_time"]
    raise RuntimeError("no median in " + json_out)


def run_exe(exe, folder):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run([exe], cwd=folder, check=False)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    return wall * 1000, cpu * 1000


def main():
    rounds = int(sys.argv[1])
    builds = {"old": os.path.abspath(sys.argv[2]), "new": os.path.abspath(sys.argv[3])}
    json_out = tempfile.mktemp(suffix=".json")
    setup = {}
    for key, build in builds.items():
        bench = os.path.join(build, "bench", "vestrel_bench")
        folder = tempfile.mkdtemp(prefix=f"vestrel-compare-{key}-")
        shutil.copy(os.path.join(EXAMPLES, "cub0.txt"), os.path.join(folder, "cub0.txt"))
        setup[key] = {"bench": bench, "exe": os.path.join(build, "vestrel"), "folder": folder,
                      "names": {c: search_benchmark(bench, c) for c in CUBES}}
    series = {k: {"a_cpu": [], "a_real": [], "b_cpu": [], "b_real": [],
                  "exe_wall": [], "exe_cpu": []} for k in builds}
    for _ in range(rounds):
        order = list(builds)
        random.shuffle(order)
        for key in order:
            s, out = setup[key], series[key]
            for cube in CUBES:
                cpu, real = run_bench(s["bench"], s["names"][cube], json_out)
                out[cube + "_cpu"].append(cpu)
                out[cube + "_real"].append(real)
            walls, cpus = zip(*(run_exe(s["exe"], s["folder"]) for _ in range(3)))
            out["exe_wall"].append(statistics.median(walls))
            out["exe_cpu"].append(statistics.median(cpus))
    print(f"{'':10s} {'old ms':>9s} {'new ms':>9s}  median of new/old per round")
    for measure in series["old"]:
        old, new = series["old"][measure], series["new"][measure]
        ratio = statistics.median(n / o for o, n in zip(old, new))
        print(f"{measure:10s} {statistics.median(old):9.2f} {statistics.median(new):9.2f}  {ratio:.3f}")
    if len(sys.argv) > 4:
        with open(sys.argv[4], "w") as f:
            json.dump(series, f)


if __name__ == "__main__":
    main()
