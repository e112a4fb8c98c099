#!/usr/bin/env bash
# Runs the commands of README.md's ```sh blocks one by one, as written, from the repository's root, so that the
# README cannot drift from the tree. Each must end with 0.
#
# - A command that traces that it runs until SIGINT or SIGTERM (the program, itself or under an emulator) is given
#   a few seconds to show what follows, then SIGTERM; it must be a simple command, which the shell replaces
#   (`bash -c` execs it), so that the signal reaches it.
# - A block opened with ```sh no-ci holds commands that CI runs anyway in steps of its own (another preset's suite,
#   the ARM suites, the fuzzer): they are syntax-checked and the repository's scripts they name must exist.
# - A command spans continued lines (a trailing backslash) and a here-document's lines.
#
# QUORVEL_README_TIMEOUT (seconds, default 1800) bounds each command.
set -uo pipefail
cd "$(dirname "$0")/.."
readme=README.md
timeout="${QUORVEL_README_TIMEOUT:-1800}"
running_line="xaml: running until SIGINT (Ctrl-C) or SIGTERM ends it"

lines=() kinds=() commands=()  # per command: its README line, "run" or "no-ci", its text
parse() {
  local number=0 text kind="" command="" first=0 heredoc=""
  while IFS= read -r text || [ -n "$text" ]; do
    number=$((number + 1))
    if [ -z "$kind" ]; then
      if [[ $text =~ ^\`\`\`sh(\ +(.*))?$ ]]; then
        kind="${BASH_REMATCH[2]:-run}"
        [[ $kind == run || $kind == no-ci ]] || { echo "$readme:$number: unknown block kind '$kind'" >&2; exit 2; }
      fi
      continue
    fi
    if [ -n "$heredoc" ]; then
      command+=$'\n'"$text"
      [ "$text" != "$heredoc" ] && continue
      heredoc=""
    else
      if [ -n "$command" ]; then
        command+=$'\n'"$text"
      elif [ "$text" = '```' ]; then
        kind=""
        continue
      elif [[ $text =~ ^[[:space:]]*(#|$) ]]; then
        continue
      else
        command="$text" first=$number
      fi
      if [[ $text =~ \<\<-?[\'\"]?([A-Za-z_]+)[\'\"]? && $text != *'<<<'* ]]; then
        heredoc="${BASH_REMATCH[1]}"
        continue
      fi
      [[ $text == *\\ ]] && continue
    fi
    lines+=("$first") kinds+=("$kind") commands+=("$command")
    command=""
  done <"$readme"
  [ -z "$kind" ] || { echo "$readme: a code block is not closed" >&2; exit 2; }
}

# Prints the command's output (its end when it succeeded) and returns its status.
run() {
  local command=$1 log pid status waited=0
  log="$(mktemp)"
  bash -c "$command" </dev/null >"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    if grep -qxF "$running_line" "$log"; then
      sleep 3
      kill -TERM "$pid"
      break
    fi
    if ((waited >= timeout * 5)); then
      echo "timed out after ${timeout}s" >>"$log"
      kill -TERM "$pid"
      break
    fi
    sleep 0.2
    waited=$((waited + 1))
  done
  wait "$pid"
  status=$?
  if ((status == 0)); then tail -n 12 "$log"; else cat "$log"; fi
  rm -f "$log"
  return "$status"
}

# A command that CI runs elsewhere: it parses, and the scripts it names are there.
check() {
  local command=$1 word words
  bash -n -c "$command" || return 1
  read -ra words <<<"$command"
  for word in "${words[@]}"; do
    if [[ $word =~ ^(scripts|fuzz|tests|bench|\.ci)/ && ! -e $word ]]; then
      echo "no such file: $word"
      return 1
    fi
  done
}

parse
failed=0 skipped=0
for i in "${!commands[@]}"; do
  echo "=== $readme:${lines[i]} (${kinds[i]}): ${commands[i]}"
  if [ "${kinds[i]}" = no-ci ]; then
    skipped=$((skipped + 1))
    check "${commands[i]}" && echo "--- not run here (CI runs it in a step of its own)" && continue
  elif run "${commands[i]}"; then
    echo "--- ok"
    continue
  fi
  echo "--- FAILED"
  failed=$((failed + 1))
done
echo "README check: ${#commands[@]} commands, $((${#commands[@]} - skipped)) run, $skipped checked only, $failed failed"
((failed == 0))
