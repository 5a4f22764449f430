#!/bin/sh
# Prints the table of what a user waits for: each row measured by its benchmark against its
# floor or reference in the same run, with the ratio and the aim.
#   tools/bench-table.sh [BUILD_DIR]     (default build-rel, a Release build with the tests)
set -eu
build=${1:-build-rel}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {  # program, filter
    "$build/bench_$1" --benchmark_filter="$2" --benchmark_format=json >"$out/$1.json" 2>/dev/null
}
run cold_start 'BM_ProgramBareStart|BM_ColdFirstPaintInAViewer|BM_ColdLoadIntoAnEditControl|BM_ColdFirstPaintOfALongLine'
run memo_search 'BM_PlainReadsOneThread|BM_GrepNothing|BM_FindNextNothingPool'
run browser_refresh 'ProgramStartOn100000Memos|PeakMemoryOn10000Memos'
run edit_control 'BM_TypeInTheMiddleOfAFullMemo|BM_TypeAndPaintInTheMiddleOfAFullMemo'

jq -s -r '
  [.[].benchmarks[]] | map({key: (.name | sub("/manual_time$"; "") | sub("/iterations:[0-9]+"; "")), value: .}) | from_entries as $b
  | def f(x): (x * 100 | round) / 100;
    def row(what; now; floor; ratio; aim): "| \(what) | \(now) | \(floor) | \(f(ratio)) | \(aim) |";
  "| what | now | its floor or reference, same run | ratio | aim |",
  "|---|---|---|---|---|",
  row("bare headless start (one small memo, empty script)"; "\(f($b["BM_ProgramBareStart"].ms)) ms";
      "SDL dummy driver, one window \(f($b["BM_ProgramBareStart"].sdl_floor_ms)) ms; exec \(f($b["BM_ProgramBareStart"].exec_ms)) ms";
      $b["BM_ProgramBareStart"].ratio; "≤ 2"),
  row("first paint of the full memo, new process, over the bare start"; "\(f($b["BM_ColdFirstPaintInAViewer"].over_start_ms)) ms";
      "the 25 ms aim"; $b["BM_ColdFirstPaintInAViewer"].ratio; "≤ 1"),
  row("first load of that memo into the edit control, new process"; "\(f($b["BM_ColdLoadIntoAnEditControl"].over_start_ms)) ms";
      "a 33 ms frame"; $b["BM_ColdLoadIntoAnEditControl"].ratio; "≤ 0.5"),
  row("search through \($b["BM_FindNextNothingPool/1"].memos) memos for a word in none, one worker"; "\(f($b["BM_FindNextNothingPool/1"].real_time)) ms";
      "plain reads of every file, one thread, \(f($b["BM_PlainReadsOneThread"].real_time)) ms"; $b["BM_FindNextNothingPool/1"].ratio; "≤ 1.5"),
  row("the same search on the pool (\($b["BM_FindNextNothingPool/0"].workers) workers)"; "\(f($b["BM_FindNextNothingPool/0"].real_time)) ms";
      "`grep -rlF` \(f($b["BM_GrepNothing"].real_time)) ms"; $b["BM_FindNextNothingPool/0"].ratio; "≤ 0.5"),
  row("start on 100,000 memos, whole process"; "\(f($b["ProgramStartOn100000Memos"].real_time)) ms";
      "`find -name *.txt` \(f($b["ProgramStartOn100000Memos"].find_ms)) ms"; $b["ProgramStartOn100000Memos"].ratio; "≤ 1"),
  row("peak memory, 10,000 memos (empty root \(f($b["PeakMemoryOn10000Memos"].empty_mb)) MB)"; "\(f($b["PeakMemoryOn10000Memos"].peak_mb)) MB";
      "the 24 MB aim; \(f($b["PeakMemoryOn10000Memos"].kb_per_memo)) KB per memo (aim 0.25)"; $b["PeakMemoryOn10000Memos"].ratio; "≤ 1"),
  row("first paint of one 30,000-character line without spaces, over the bare start"; "\(f($b["BM_ColdFirstPaintOfALongLine/30000"].over_start_ms)) ms (10,000: \(f($b["BM_ColdFirstPaintOfALongLine/10000"].over_start_ms)) ms)";
      "the full memo'"'"'s first paint \(f($b["BM_ColdFirstPaintOfALongLine/30000"].reference_ms)) ms"; $b["BM_ColdFirstPaintOfALongLine/30000"].ratio; "≤ 2; 30,000 / 10,000 ≤ 3"),
  row("one key typed in the middle of a full memo, with its repaint"; "\(f($b["BM_TypeAndPaintInTheMiddleOfAFullMemo"].us)) µs (typing alone \(f($b["BM_TypeInTheMiddleOfAFullMemo"].us)) µs)";
      "README.md'"'"'s 69 µs"; $b["BM_TypeAndPaintInTheMiddleOfAFullMemo"].ratio; "≤ 1")
' "$out"/*.json
