#!/bin/sh
# pipe-calc writes the same bytes with any number of threads: every fluid of the
# menu at several temperatures (vapours, failures and all), each pair of given
# properties, both unit systems, and lines the tool refuses, as JSON Lines and
# as CSV.
# Usage: jobs_same_bytes.sh PIPE_CALC
set -eu
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
: >"$dir/forms.jsonl"
printf 'combo_fluid,temp,combo1,first_entry,combo2,second_entry\r\n' >"$dir/forms.csv"
for T in -40 20 90 300; do
  for pair in 'Diameter (mm)|80|Flow Rate (l/s)|5' 'Flow Rate (l/s)|5|Velocity (m/s)|2' 'Flow Rate (l/s)|5|Pressure Drop (m)|0.5' \
              'Velocity (m/s)|2|Pressure Drop (m)|0.5'; do
    IFS='|' read -r c1 v1 c2 v2 <<PAIR
$pair
PAIR
    for fluid in Water Ethanol Ammonia R134a Methane n-Octane Unobtainium; do
      printf '{"combo_fluid": "%s", "temp": "%s", "combo1": "%s", "first_entry": "%s", "combo2": "%s", "second_entry": "%s"}\n' \
        "$fluid" "$T" "$c1" "$v1" "$c2" "$v2" >>"$dir/forms.jsonl"
      printf '%s,%s,%s,%s,%s,%s\r\n' "$fluid" "$T" "$c1" "$v1" "$c2" "$v2" >>"$dir/forms.csv"
    done
  done
  printf '{"unit": "I-P", "temp": "%s", "first_entry": "2", "second_entry": "10"}\nnot JSON\n{"length": "-1"}\n' "$T" >>"$dir/forms.jsonl"
  printf 'Water,%s,"unclosed\r\n' "$T" >>"$dir/forms.csv"
done
# The forms hold lines the tool refuses: status 1 with any number of threads.
refusing() {
  status=0
  "$@" || status=$?
  [ "$status" -eq 1 ] || { echo "exit status $status, not 1: $*" >&2; exit 1; }
}
for format in jsonl csv; do
  option=""
  [ "$format" = csv ] && option=--csv
  refusing "$tool" $option --jobs 1 <"$dir/forms.$format" >"$dir/one.$format"
  for jobs in 2 7 64; do
    refusing "$tool" $option --jobs "$jobs" <"$dir/forms.$format" >"$dir/many.$format"
    cmp "$dir/one.$format" "$dir/many.$format" || { echo "$format: --jobs $jobs differs from --jobs 1" >&2; exit 1; }
  done
  "$tool" $option <"$dir/forms.$format" | cmp "$dir/one.$format" - || { echo "$format: the default differs" >&2; exit 1; }
  echo "$format: $(wc -l <"$dir/one.$format") lines, the same bytes with 1, 2, 7, 64 and all threads"
done

# A program that waits for each answer before it sends the next line gets it,
# with one thread and with many: the tool answers what has come, and flushes it,
# when nothing more waits.
for jobs in 1 8; do
for format in jsonl csv; do
  mkfifo "$dir/in.$format"
  # The tool's own redirection makes the output file only once the FIFO has a
  # writer, after which this shell at once reads the file: it must exist already.
  : >"$dir/out.$format"
  option=""
  [ "$format" = csv ] && option=--csv
  "$tool" $option --jobs "$jobs" <"$dir/in.$format" >"$dir/out.$format" &
  tool_pid=$!
  exec 3>"$dir/in.$format"
  if [ "$format" = csv ]; then printf 'temp\r\n20\r\n' >&3; want=2; else echo '{}' >&3; want=1; fi
  waited=0
  while [ "$(wc -l <"$dir/out.$format")" -lt "$want" ] && [ "$waited" -lt 600 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  got=$(wc -l <"$dir/out.$format")
  exec 3>&-
  wait "$tool_pid"
  [ "$got" -ge "$want" ] || { echo "$format: no answer to a line while the input stays open, --jobs $jobs" >&2; exit 1; }
  echo "$format: a line answered while the input stays open, --jobs $jobs"
  rm "$dir/in.$format"
done
done
