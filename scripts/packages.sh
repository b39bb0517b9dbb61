# The Debian packages, as lists, that the game needs to build and run and that its tests,
# benchmarks, figures and screenshot need besides; each script hands the lists it needs to
# scripts/ensure_packages.sh, and test.sh hands unpacked_packages to
# scripts/unpack_packages.sh. Sourced by play.sh, test.sh, scripts/figures.sh,
# scripts/screenshot.sh and tests/install/play_test.sh. Needs dpkg-query.
# shellcheck shell=bash
# The lists are read by the scripts that source this file.
# shellcheck disable=SC2034
build_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-qpa-plugins libpulse-dev
    libgl-dev
    fonts-dejavu-core
)
# The benchmarks, and their baseline program, which plays through libpulse as the game does;
# test.sh and scripts/figures.sh build them, play.sh does not.
bench_packages=(libbenchmark-dev)
# What the end-to-end tests, scripts/figures.sh and scripts/screenshot.sh play the
# installed game with: a virtual X server, pointer events, screenshots, the sound server's
# client tools, and sox to write the sound files a case puts in place of the game's own.
e2e_packages=(xvfb xdotool x11-utils imagemagick pulseaudio-utils sox)
# They start a private instance of the machine's own sound server, PulseAudio or PipeWire's
# pulse server (scripts/lib/sound_server.sh); installing one beside the other could change which
# a user's session starts, so PulseAudio is installed only where there is neither.
package_installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}
if ! package_installed pulseaudio && ! package_installed pipewire-pulse; then
    e2e_packages+=(pulseaudio)
fi
# The sound servers the suite plays the game on, both on every machine: the one a machine
# lacks is unpacked into build/unpacked with what it needs (scripts/unpack_packages.sh
# --with-depends), never installed, and runs from there (scripts/lib/session.sh).
declare -A sound_server_packages=(
    [pipewire]="pipewire-bin pipewire-pulse wireplumber libspa-0.2-modules libpipewire-0.3-modules"
    [pulseaudio]="pulseaudio"
)
sound_server_installed() { # pipewire|pulseaudio
    local package
    for package in ${sound_server_packages[$1]}; do
        package_installed "$package" || return 1
    done
}
# Unpacks each server the machine lacks, or both with --even-installed.
unpack_sound_servers() { # folder [--even-installed]
    local server
    for server in pipewire pulseaudio; do
        if [ -n "${2:-}" ] || ! sound_server_installed "$server"; then
            # shellcheck disable=SC2086 # a list of package names
            "$(dirname "${BASH_SOURCE[0]}")/unpack_packages.sh" ${2:-} --with-depends "$1" ${sound_server_packages[$server]}
        fi
    done
}
# The same game as a Wayland client of a private Weston (tests/e2e/wayland.sh).
wayland_packages=(weston qt6-wayland)
# What the screen-reader tests speak to the game through (tests/atspi_buses.sh): dbus-daemon
# and dbus-bin run the test's own session and accessibility buses, with configurations the
# test writes; python3-gi and gir1.2-atspi-2.0 with libatspi2.0-0 are the AT-SPI client the
# end-to-end case is written in; libatspi2.0-0 and libxtst6 are also the registry's own
# libraries, named here because an unpacked registry comes without its dependencies. None
# of them sets up a session: no autostart entry, nothing in /etc/environment.d,
# /etc/X11/Xsession.d or /etc/profile.d, no systemd unit, no D-Bus service file; their
# maintainer scripts only make the machine id (dbus-daemon), compile Python files
# (python3-gi) and run ldconfig. Beyond the base system they depend on libraries, Python
# itself, session.conf (dbus-session-bus-common) and x11-common, the X session's own steps,
# which xvfb brings anyway. libatspi2.0-0 only recommends at-spi2-core, and
# ensure_packages.sh installs no recommended package.
accessibility_packages=(dbus-daemon dbus-bin python3-gi gir1.2-atspi-2.0 libatspi2.0-0 libxtst6)
# What the screen reader of tests/e2e/atspi.sh --orca needs installed: the GTK 3 and GDK
# introspection data, with which Orca finds the display; for Debian 13's Orca also the
# D-Bus module it imports at start and the settings schemas it reads the screen-reader
# setting from (without them it ends at once). Libraries and data only, which set up no
# session.
screen_reader_packages=(gir1.2-gtk-3.0 python3-dbus gsettings-desktop-schemas)
# Never installed, but unpacked into build/unpacked when the machine lacks it
# (scripts/unpack_packages.sh): the accessibility registry, at-spi2-registryd, which the
# test's accessibility bus starts from there. Installing at-spi2-core would set up every
# later desktop session for a screen reader (its autostart entry starts the launcher of an
# accessibility bus at login; QT_ACCESSIBILITY=1 through /etc/environment.d and
# /etc/X11/Xsession.d); where it is installed the tests use the system's registry.
# Orca, the screen reader, and its AT-SPI module (python3-pyatspi) are unpacked likewise:
# installing them would bring at-spi2-core, which python3-pyatspi depends on, and Orca's
# autostart entry, which starts it in every desktop session whose screen-reader setting is
# on. Unpacked, Orca runs only where the test starts it.
unpacked_packages=(at-spi2-core orca python3-pyatspi)
# What the tests check the installed menu entry, metainfo and man page with.
check_packages=(desktop-file-utils appstream man-db)
# What the test of the Debian package builds and lints it with (tests/e2e/package.sh), with
# build-essential, which dpkg-buildpackage asks for beside the package's Build-Depends, and
# git, which lists the tracked files the package is built from. The build needs no root
# (Rules-Requires-Root: no), so fakeroot is not among them.
package_packages=(build-essential debhelper dpkg-dev lintian git)
# What test.sh needs besides: clang and its runtime for the save fuzzer (libclang-rt-dev
# follows the release's default clang, as clang does), and the checks of the sources
# (tests/checks/): the format, the shell scripts, the static analyser.
test_packages=(clang libclang-rt-dev clang-format shellcheck cppcheck)
