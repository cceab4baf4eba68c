# Sourced by test-all.sh and test-windows.sh: builds and tests presets, timing each phase.
# The caller sets results_dir, the folder that receives each test run's JUnit file (listed in
# results.list, added up by scripts/tally-junit.py) and the phase times (phases.tsv: name, wall
# seconds, processor seconds, status).

# Sets children_cpu to the processor time, in seconds, of every child this shell has waited for
# so far. Not to be called in $(...): `times` must run in this shell itself, as a subshell's
# counts only its own children.
read_children_cpu() {
    times >"$results_dir/times"
    children_cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/)
                                  printf "%d\n", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
                       "$results_dir/times")
}

# Runs a command as one phase of the run and records its wall-clock time, the processor time
# of everything it ran (which shows how busy the machine was: 2 cores give at most twice the
# wall-clock time) and its exit status.
run_phase() {
    local name=$1 started=$SECONDS cpu_before status=0 children_cpu
    shift
    read_children_cpu
    cpu_before=$children_cpu
    "$@" || status=$?
    read_children_cpu
    printf '%s\t%d\t%d\t%d\n' "$name" $((SECONDS - started)) $((children_cpu - cpu_before)) \
        "$status" >>"$results_dir/phases.tsv"
    return "$status"
}

build_preset() {
    cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j2
}

# Runs ctest as the phase NAME (then ctest's own arguments); its results go to
# results_dir/NAME.xml, which is listed in results_dir/results.list first, so that a run that
# leaves no results is noticed.
run_ctest() {
    local name=$1 results
    shift
    results=$results_dir/${name// /-}.xml
    echo "$results" >>"$results_dir/results.list"
    run_phase "$name" ctest "$@" --output-junit "$results"
}

# Runs a test preset, with any further ctest arguments (a filter).
run_tests() {
    local preset=$1
    shift
    run_ctest "$preset tests" --preset "$preset" "$@"
}

# Configures, builds and tests one preset. A failed build runs no test.
run_preset() {
    local preset=$1
    echo "== $preset"
    if ! run_phase "$preset build" build_preset "$preset"; then
        echo "== $preset: build failed"
        return 1
    fi
    run_tests "$preset"
}

# Starts a command (NAME: its results go to results_dir/NAME, given to a script as
# SNUGVIEW_RESULTS_DIR and to a function of this file as its results_dir, and its output to
# results_dir/NAME.log) beside what this shell runs next; finish_beside NAME waits for it, prints
# its output and returns its exit status. It is started from a subshell that ends at once, so
# that this shell never waits for it: its processor time would otherwise be counted in whichever
# of this shell's phases is running when it ends (the command times its own phases).
start_beside() {
    local name=$1
    shift
    rm -f "$results_dir/$name.status"
    mkdir -p "$results_dir/$name"
    ( (export SNUGVIEW_RESULTS_DIR=$results_dir/$name
       results_dir=$SNUGVIEW_RESULTS_DIR
       "$@"
       echo $? >"$results_dir.ended"
       mv "$results_dir.ended" "$results_dir.status") </dev/null >"$results_dir/$name.log" 2>&1 &
     echo $! >"$results_dir/$name.pid")
}

# Waits for the status the script leaves, or for its end without one (killed).
finish_beside() {
    local name=$1 pid
    pid=$(<"$results_dir/$name.pid")
    while [[ ! -f $results_dir/$name.status ]] && kill -0 "$pid" 2>/dev/null; do
        sleep 1
    done
    cat "$results_dir/$name.log"
    [[ $(cat "$results_dir/$name.status" 2>/dev/null) == 0 ]]
}

# The phases of one or more phases.tsv files as a table, with their sums. Each phase's processor
# time over its wall-clock time is the number of cores it kept busy on average: below the
# machine's count, a core stood idle for part of it.
print_phase_table() {
    awk -F'\t' 'function clock(s) { return sprintf("%d:%02d", s / 60, s % 60) }
                 BEGIN { printf "  %-24s %9s %9s %6s\n", "phase", "wall", "processor", "cores" }
                 { printf "  %-24s %9s %9s %6s%s\n", $1, clock($2), clock($3),
                          ($2 > 0 ? sprintf("%.2f", $3 / $2) : "-"), ($4 != 0 ? "  (failed)" : "")
                   wall += $2; cpu += $3 }
                 END { printf "  %-24s %9s %9s\n", "all phases", clock(wall), clock(cpu) }' "$@"
}

# The whole run's wall-clock time (WALL seconds), then the cores it kept busy on average: the
# processor time of every phase in the phases.tsv files given (phases beside others included)
# over WALL, against the CORES the machine has.
print_run_time() {
    local wall=$1 cores=$2
    shift 2
    printf 'the whole run: %d:%02d of wall clock\n' $((wall / 60)) $((wall % 60))
    awk -F'\t' -v wall="$wall" -v cores="$cores" '{ cpu += $3 }
        END { printf "its processor time, %d:%02d, kept %s of %d cores busy\n", cpu / 60, cpu % 60,
                     (wall > 0 ? sprintf("%.2f", cpu / wall) : "-"), cores }' "$@"
}

# Prints the whole record of every test that did not pass in a build folder's last ctest run
# (its command, output and result), when that run is newer than the file given. A skipped
# test's record gives a pass reason in place of "Test Passed.".
print_failed_logs() {
    local build=$1 since=$2 record="$1/Testing/Temporary/LastTest.log"
    [[ -f $record && $record -nt $since ]] || return 0
    echo "== logs of the failed tests in $build"
    awk '/^[0-9]+\/[0-9]+ Testing: / { if (inTest && !passed) printf "%s", record
                                       inTest = 1; passed = 0; record = "" }
         inTest { record = record $0 "\n" }
         /^Test Passed\.$|^Test Pass Reason:$/ { passed = 1 }
         END { if (inTest && !passed) printf "%s", record }' "$record"
}
