# Shell functions for the tests that run the program on an X display (sourced, not run).

# wait_for_window NAME PID: prints the id of the first window named exactly NAME once it is
# there; fails when PID ends first or nothing appears within 20 s. Looked up by name only once
# there, as import and xdotool wait for ever for a window they cannot find.
wait_for_window() {
  local name=$1 pid=$2 tries=0 id
  until id=$(xdotool search --name "^$name\$" 2>/dev/null | head -1) && [ -n "$id" ]; do
    tries=$((tries + 1))
    if [ $tries -ge 80 ]; then echo "no window named $name appeared" >&2; return 3; fi
    if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended before its window appeared" >&2; return 4; fi
    sleep 0.25
  done
  echo "$id"
}
