#!/usr/bin/env python3
"""Times the language server on the 15-image program (bench/out/COGS15.ASM).

Starts `veltro --lsp`, opens the source, then measures:
  change:  a didChange (one instruction's immediate rewritten as 0+ itself, so
           the program stays valid and both passes run) until its publishDiagnostics arrives;
  error:   a didChange that puts an error on the last line, until its
           diagnostics arrive;
  hover:   a hover request on a label in the middle of the source, until
           its answer arrives.
Prints the median, the 90th percentile and the largest time of each, in ms.
A time runs from the moment the framed message (encoded beforehand) is
written to the server until its answer has been read. The server is kept
on one processor (BENCH_CPU=, default the last one; "" for no pinning).

usage: bench/lsp.py [VELTRO] [RUNS]   (default build-bench/veltro, 200 runs)
"""

import json
import os
import statistics
import subprocess
import sys
import time

BENCH = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(BENCH)
URI = "file:///bench/COGS15.ASM"


class Server:
    def __init__(self, program, cpu):
        command = [program, "--lsp"]
        if cpu:
            command = ["taskset", "-c", cpu] + command
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.next_id = 1

    @staticmethod
    def frame(message):
        body = json.dumps(message).encode()
        return b"Content-Length: %d\r\n\r\n" % len(body) + body

    def send(self, message):
        self.write(self.frame(message))

    def write(self, framed):
        self.process.stdin.write(framed)
        self.process.stdin.flush()

    def receive(self):
        length = None
        while True:
            line = self.process.stdout.readline()
            if not line:
                sys.exit("lsp.py: the server ended")
            line = line.strip()
            if not line:
                break
            name, _, value = line.partition(b":")
            if name.lower() == b"content-length":
                length = int(value)
        return json.loads(self.process.stdout.read(length))

    def request(self, method, params):
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params})
        while True:
            message = self.receive()
            if message.get("id") == self.next_id:
                return message

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def diagnostics_for(self, version):
        while True:
            message = self.receive()
            if message.get("method") == "textDocument/publishDiagnostics" and message["params"].get("version") == version:
                return message["params"]["diagnostics"]

    def close(self):
        self.request("shutdown", None)
        self.notify("exit", None)
        self.process.wait(timeout=10)


def summary(name, times):
    times = sorted(times)
    p90 = times[int(len(times) * 0.9) - 1]
    return "%-7s median %6.2f ms   90%% %6.2f ms   max %6.2f ms   (%d runs)" % (
        name, statistics.median(times), p90, times[-1], len(times))


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-bench", "veltro")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    source = os.path.join(BENCH, "out", "COGS15.ASM")
    generator = os.path.join(BENCH, "gen.py")
    if not os.path.exists(source) or os.path.getmtime(generator) > os.path.getmtime(source):
        subprocess.run([sys.executable, generator, os.path.join(BENCH, "out")], check=True)
    lines = open(source).read().split("\n")
    # An instruction with an immediate in the middle, to edit; a label use near it, to hover on.
    middle = len(lines) // 2
    edit = next(i for i in range(middle, len(lines)) if "#" in lines[i] and lines[i][lines[i].index("#") + 1] in "0123456789%$")
    hover_line, hover_column = next((i, lines[i].index("#") + 1) for i in range(middle, len(lines))
                                    if "#" in lines[i] and lines[i][lines[i].index("#") + 1:lines[i].index("#") + 2].isalpha())

    cpu = os.environ.get("BENCH_CPU", str(os.cpu_count() - 1))
    server = Server(program, cpu)
    server.request("initialize", {"processId": os.getpid(), "capabilities": {}})
    server.notify("initialized", {})
    server.notify("textDocument/didOpen", {"textDocument": {"uri": URI, "languageId": "pasm", "version": 1,
                                                            "text": "\n".join(lines)}})
    if server.diagnostics_for(1):
        sys.exit("lsp.py: COGS15.ASM does not assemble in the server")

    change, error, hover = [], [], []
    version = 1
    original = lines[edit]
    for run in range(runs):
        version += 1
        lines[edit] = original.replace("#", "#0+" if run % 2 == 0 else "#", 1)
        framed = server.frame({"jsonrpc": "2.0", "method": "textDocument/didChange",
                               "params": {"textDocument": {"uri": URI, "version": version},
                                          "contentChanges": [{"text": "\n".join(lines)}]}})
        start = time.perf_counter()
        server.write(framed)
        found = server.diagnostics_for(version)
        change.append((time.perf_counter() - start) * 1000)
        if found:
            sys.exit("lsp.py: the edited source has an error: %s" % found)

        start = time.perf_counter()
        answer = server.request("textDocument/hover", {"textDocument": {"uri": URI},
                                                       "position": {"line": hover_line, "character": hover_column}})
        hover.append((time.perf_counter() - start) * 1000)
        if not answer.get("result"):
            sys.exit("lsp.py: no hover on line %d" % (hover_line + 1))

    for run in range(runs // 4):
        version += 1
        framed = server.frame({"jsonrpc": "2.0", "method": "textDocument/didChange",
                               "params": {"textDocument": {"uri": URI, "version": version},
                                          "contentChanges": [{"text": "\n".join(lines + ["        MOVX 1, 2"])}]}})
        start = time.perf_counter()
        server.write(framed)
        if not server.diagnostics_for(version):
            sys.exit("lsp.py: the error was not reported")
        error.append((time.perf_counter() - start) * 1000)
    server.close()

    print("COGS15.ASM, %d lines; editing line %d, hovering on line %d" % (len(lines), edit + 1, hover_line + 1))
    print(summary("change", change))
    print(summary("error", error))
    print(summary("hover", hover))


if __name__ == "__main__":
    main()
