#!/usr/bin/env bash
# Builds the library and runs velt-read, the sample translator's reading stage, in a
# scratch directory on the bundled sample model, then shows where its reports went:
# messages to standard output, warnings and errors to standard error (the console
# logger), everything at Info and above to "dravlin_read.log" in the working directory
# (the file logger). A second run raises both thresholds through the environment; a
# third generates a 20 MB model file and reads it. Arguments are passed to velt-read
# (a model file).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
velt_require_build_packages

cmake --preset default
cmake --build --preset default -j "$VELT_JOBS" --target velt-read

translator="$VELT_ROOT/build/examples/velt-read"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

show() {
  echo "--- $1:"
  if [ -s "$2" ]; then sed 's/^/    /' "$2"; else echo "    (nothing)"; fi
}

# run "title" [VARIABLE=value ...]: one run of the translator with those variables set.
run() {
  local title="$1"
  shift
  echo
  echo "=== $title"
  rm -f "$work/dravlin_read.log"
  local status=0
  (cd "$work" && env "$@" "$translator" "${translator_args[@]}" >stdout.txt 2>stderr.txt) || status=$?
  show "standard output" "$work/stdout.txt"
  show "standard error" "$work/stderr.txt"
  show "dravlin_read.log" "$work/dravlin_read.log"
  echo "velt-read exit status: $status"
}

# The translator runs in the scratch directory: files given relative to here are passed
# as absolute paths.
translator_args=()
for arg in "$@"; do
  if [ -e "$arg" ]; then translator_args+=("$(cd "$(dirname "$arg")" && pwd)/$(basename "$arg")"); else translator_args+=("$arg"); fi
done
if [ ${#translator_args[@]} -eq 0 ]; then
  translator_args=(--options "$VELT_ROOT/examples/data/translator.opt")
fi
run "Default thresholds (console and log file at Info)"
run "VELTConsoleTracesLevel=Error VELTLogLevel=Warning" \
  VELTConsoleTracesLevel=Error VELTLogLevel=Warning

echo
echo "=== A generated 20 MB model file, written and read back"
(cd "$work" && "$translator" --generate 20 generated.vmd && "$translator" --archive generated.vba generated.vmd) |
  grep -v '^$' | grep -v -- '-----'
echo
echo "=== Its points as a model archive, read back"
(cd "$work" && "$translator" generated.vba) | grep -v '^$' | grep -v -- '-----'
echo "(velt-read --generate N FILE writes larger ones; velt-read --help lists the options)"
