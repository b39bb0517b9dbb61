# Listening to the session's speakers: one recording of the null sink's monitor for the
# whole session, spans of it measured from a mark, and the sounds heard in a span told
# apart by tessara_hear (tests/e2e/hearing).
# Sourced by scripts/lib/session.sh. Needs parec, pacat, od, awk, sox and a C++ compiler
# when TESSARA_HEAR is not given.
#   TESSARA_HEAR=<program>                     the build's tessara_hear (session_find_hear)
# shellcheck shell=bash

[ -z "${listening_sourced:-}" ] || return 0
listening_sourced=yes
here_listening="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=scripts/lib/sound_server.sh
source "$here_listening/sound_server.sh"

session_hear=""        # the program that tells the sounds of a recording apart
session_recording=""   # the one recording of everything the sink played
session_recorder_pid=""

# The program that tells apart the sounds of a recording (tests/e2e/hearing): the build's
# when the suite runs from the build (TESSARA_HEAR), else built here from the same source.
session_find_hear() {
    if [ -n "${TESSARA_HEAR:-}" ]; then
        [ -x "$TESSARA_HEAR" ] || session_die "TESSARA_HEAR=$TESSARA_HEAR is no program"
        session_hear="$TESSARA_HEAR"
        return
    fi
    local source
    source="$(cd "$here_listening/../../tests/e2e/hearing" && pwd)"
    session_hear="$session_work/tessara_hear"
    nice c++ -std=c++20 -O2 -o "$session_hear" "$source/hear.cpp" "$source/sound_recognizer.cpp" \
        >"$session_work/hear.log" 2>&1 || session_die "could not build $session_hear: $(cat "$session_work/hear.log")"
}

# One recording of the sink's monitor runs for the whole life of the session (8 kHz mono,
# 16-bit, so a second is 16000 bytes). A recorder connected only for a moment can wait
# two seconds for its first samples while an idle null sink renders in large blocks; a
# recorder that stays keeps the sink rendering in small ones. A span of what was heard is
# a byte range of the file: mark the start, act, then measure from the mark.

readonly sound_rate=8000

sound_bytes() {
    local size
    size="$(stat -c %s "$session_recording")"
    echo $((size / 2 * 2))
}

session_start_listening() {
    session_recording="$session_work/sound/heard.$(date +%s%N).raw"
    : >"$session_recording"
    echo "$session_recording" >"$session_work/sound.file"
    parec --latency-msec=20 --device="$session_sink.monitor" --format=s16le \
        --rate="$sound_rate" --channels=1 >"$session_recording" 2>"$session_work/parec.log" &
    session_recorder_pid=$!
    echo "$session_recorder_pid" >"$session_work/recorder.pid"
    # Steady once a tenth of a second arrives after the first samples.
    wait_until 10 test -s "$session_recording" \
        || session_die "no samples from $session_sink.monitor within 10 s: $(cat "$session_work/parec.log")"
    local first
    first="$(sound_bytes)"
    wait_until 10 sound_reached $((first + sound_rate * 2 / 10)) \
        || session_die "the recording of $session_sink.monitor stalled"
}

sound_reached() {
    (($(sound_bytes) >= $1))
}

# Prints the position of "now" in the recording.
sound_mark() {
    sound_bytes
}

# Waits until the recording holds the seconds (fractions too) after the mark, then
# prints the loudness of that span: "peak loud_ms seconds", the peak of 32767, the
# milliseconds louder than 1/30 of full scale, and the length measured.
sound_since() {
    local mark="$1" seconds="$2" bytes
    bytes="$(awk -v s="$seconds" -v r="$sound_rate" 'BEGIN { printf "%d", s * r * 2 }')"
    wait_until "$(awk -v s="$seconds" 'BEGIN { print s + 20 }')" sound_reached $((mark + bytes)) \
        || session_die "the recording of $session_sink.monitor stalled"
    head -c $((mark + bytes)) "$session_recording" | tail -c "$bytes" | od -An -v -td2 -w2 \
        | awk -v rate="$sound_rate" '
            { v = $1 < 0 ? -$1 : $1; if (v > peak) peak = v; if (v > 1092) loud++ }
            END { printf "%d %d %.1f\n", peak, loud * 1000 / rate, NR / rate }'
}

# True when the next half second holds only silence (a null sink gives true zeros).
silent_now() {
    local peak rest
    read -r peak rest < <(sound_since "$(sound_mark)" 0.5)
    [ "$peak" -lt 30 ]
}

# What sounded in the seconds after the mark, as one line per sound heard:
#   "start_ms length_ms crossings peak kind"
# start from the mark, in 10 ms steps; crossings is the median number of zero crossings
# per 10 ms of the sound (its pitch: the beep's 1046 Hz gives 21, the alert's 880 and
# 660 Hz 13 to 18, the traffic's rumble about 11); kind is beep, alert, traffic, tone
# (longer than a beep, of its pitch) or other. A sound lasts from its first frame that is
# not silent (the traffic sound fades in) to its last. It is told by the energy at its own
# pitches, not by where silence falls: a beep that cuts off the traffic sound or a beep,
# and the traffic sound cutting off a beep, each give two (tests/e2e/hearing, whose table
# test is tests/test_sound_recognizer.cpp).
sound_segments() {
    local mark="$1" seconds="$2" bytes
    bytes="$(awk -v s="$seconds" -v r="$sound_rate" 'BEGIN { printf "%d", s * r * 2 }')"
    wait_until "$(awk -v s="$seconds" 'BEGIN { print s + 20 }')" sound_reached $((mark + bytes)) \
        || session_die "the recording of $session_sink.monitor stalled"
    head -c $((mark + bytes)) "$session_recording" | tail -c "$bytes" | "$session_hear"
}

# The segments of everything recorded since the mark, up to now.
sound_segments_so_far() {
    sound_segments "$1" "$(awk -v b=$(($(sound_bytes) - $1)) -v r="$sound_rate" \
        'BEGIN { printf "%.3f", b / 2 / r }')"
}

# Waits at most the seconds until the recording since the mark holds n sounds of the kind.
wait_sounds() { # kind n mark seconds
    wait_until "$4" heard_enough "$@"
}

heard_enough() {
    (($(sound_segments_so_far "$3" | sound_count "$1") >= $2))
}

# How many of the segments above are of the kind: sound_count kind < segments.
sound_count() {
    awk -v k="$1" '$5 == k { n++ } END { print n + 0 }'
}

# How long the one sound of a WAV file is heard, by the same ear as the recordings (a fade's
# quiet ends count as silence in both).
sound_file_ms() {
    sox "$1" -r "$sound_rate" -c 1 -b 16 -e signed -t raw - | "$session_hear" | awk 'NR == 1 { print $2 }'
}

# No stream plays on the server, and no one records it: an idle null sink runs as far
# ahead as it may.
sound_server_idle() {
    [ -z "$(pactl list short sink-inputs 2>/dev/null)" ] && [ -z "$(pactl list short source-outputs 2>/dev/null)" ]
}

# ---- A cut-off against a reference ------------------------------------------------------
# Where a cut-off falls, witnessed by the server's own timeline rather than by the game's
# timing: a stereo recording of the sink, in which the game's sound (mono, so alike on
# both channels) is the left channel, and a fresh low-latency reference stream, started by
# the same xdotool in the same instant as the input that makes the game cut off its sound,
# plays a tone on the right channel alone, so that the right less the left is the
# reference. The recorder asks for 2 s, so that it does not hold the sink short itself.
# Faithful on PipeWire's null sink, whose graph never runs more than a quantum (some 43 ms)
# ahead; on PulseAudio's, a monitor recorded at a high latency is no timeline (a reference
# comes out misplaced by up to 2 s). Runs xdotool with the words given and prints, in ms
# after it ran, "old_end new_start reference": where the sound cut off was last heard,
# where the first sound after it began (both of the left channel), and where the reference
# began; "-" for what was not heard.
sound_cutoff_against_reference() { # xdotool-word...
    local stereo tone="$session_work/reference.raw" recorder start
    stereo="$session_work/sound/stereo.$(date +%s%N).raw"
    sox -n -r "$sound_rate" -c 1 -b 16 -e signed -t raw "$tone" synth 0.3 sine 2000 vol 0.5
    : >"$stereo"
    parec --latency-msec=2000 --device="$session_sink.monitor" --format=s16le \
        --rate="$sound_rate" --channels=2 >"$stereo" 2>>"$session_work/parec.log" &
    recorder=$!
    wait_until 10 test -s "$stereo" || session_die "no samples of a stereo recording within 10 s"
    # Half a second before the input, so that the sound it cuts off is in the window however
    # the recorder is handed its samples: where the first block came late, the window once
    # began after the cut, and the first sound in it was taken for the one cut off.
    local lead_bytes=$((sound_rate * 4 / 2)) lead_ms
    start="$(stat -c %s "$stereo")"
    ((lead_bytes <= start)) || lead_bytes=$((start / 4 * 4))
    lead_ms=$((lead_bytes * 250 / sound_rate))
    start=$((start - lead_bytes))
    xdotool exec --args 7 pacat --latency-msec=20 --channels=1 --channel-map=front-right \
        --rate="$sound_rate" --format=s16le "$tone" "$@"
    # Two seconds after, in frames of two channels.
    wait_until 20 file_reached "$stereo" $((start + lead_bytes + sound_rate * 4 * 2)) \
        || session_die "the stereo recording of $session_sink.monitor stalled"
    end_process "$recorder"
    local left="$stereo.left" reference
    tail -c +$((start / 4 * 4 + 1)) "$stereo" | sox -t raw -r "$sound_rate" -e signed -b 16 -c 2 - \
        -t raw "$left" remix 1
    reference="$(tail -c +$((start / 4 * 4 + 1)) "$stereo" | od -An -v -td2 -w4 | awk -v rate="$sound_rate" -v lead="$lead_ms" '
        !found { d = $2 - $1; if (d > 1092 || d < -1092) { printf "%d\n", (NR - 1) * 1000 / rate - lead; found = 1 } }
        END { if (!found) print "-" }')"
    "$session_hear" <"$left" | awk -v reference="$reference" -v lead="$lead_ms" '
        NR == 1 { old = $1 + $2 - lead } NR == 2 { new = $1 - lead }
        END { print (NR >= 1 ? old : "-"), (NR >= 2 ? new : "-"), reference }'
}

file_reached() { # file bytes
    (($(stat -c %s "$1") >= $2))
}
