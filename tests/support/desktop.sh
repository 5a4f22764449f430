# Shell functions for the tests that run the program on an X display (sourced, not run).

# wait_for_window NAME PID: prints the id of the first shown window named exactly NAME once it
# is there; fails when PID ends first or nothing appears within 20 s. Looked up by name only once
# there, as import and xdotool wait for ever for a window they cannot find. Shown only: the
# program may make and drop an unshown window of the same name first (a slow build shows it).
wait_for_window() {
  local name=$1 pid=$2 tries=0 id
  until id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -1) && [ -n "$id" ]; do
    tries=$((tries + 1))
    if [ $tries -ge 80 ]; then echo "no window named $name appeared" >&2; return 3; fi
    if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended before its window appeared" >&2; return 4; fi
    sleep 0.25
  done
  echo "$id"
}

# wait_for_title WINDOW TITLE: waits up to 20 s for WINDOW's title to read TITLE, as a step of
# the program can take a while on a busy machine; prints the title it last read either way.
wait_for_title() {
  local tries=0 title
  until title=$(xdotool getwindowname "$1" 2>/dev/null) && [ "$title" = "$2" ]; do
    tries=$((tries + 1))
    [ $tries -ge 80 ] && break
    sleep 0.25
  done
  echo "$title"
}

# start_input_method: a session bus and the ibus daemon with its Hangul engine, as a desktop
# session would start them; the program then reaches it through SDL_IM_MODULE=ibus. Fails when
# the daemon does not answer within 10 s.
start_input_method() {
  eval "$(dbus-launch --sh-syntax)" || return 5
  ibus-daemon --xim --daemonize --panel=disable || return 5
  local tries=0
  until ibus list-engine 2>/dev/null | grep -q 'hangul'; do
    tries=$((tries + 1))
    if [ $tries -ge 40 ]; then echo "ibus did not start" >&2; return 5; fi
    sleep 0.25
  done
  ibus engine hangul || return 5
}

stop_input_method() {
  ibus exit 2>/dev/null
  kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
}

# tap WINDOW X Y: a stylus tap, as the desktop's mouse sends it, at window pixels.
tap() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}

# shot WINDOW FILE: the X window as the desktop shows it.
shot() {
  sleep 0.3
  timeout -k 1 10 import -window "$1" "PNG24:$2"
}
