# The Debian packages the game needs to build and run; sourced by play.sh and test.sh.
# shellcheck shell=bash
# The lists are read by the scripts that source this file.
# shellcheck disable=SC2034
build_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libpulse-dev
    libgl-dev
    fonts-dejavu-core
)
# The benchmarks, and their baseline program, which plays through Qt Multimedia (the game
# does not); test.sh and scripts/figures.sh build them, play.sh does not.
bench_packages=(libbenchmark-dev qt6-multimedia-dev libqt6multimedia6)
# What the end-to-end tests, scripts/figures.sh and scripts/screenshot.sh play the
# installed game with: a virtual X server, pointer events, screenshots, the sound server's
# client tools, and sox to write the sound files a case puts in place of the game's own.
e2e_packages=(xvfb xdotool x11-utils imagemagick pulseaudio-utils sox)
# They start a private instance of the machine's own sound server, PulseAudio or PipeWire's
# pulse server (tests/e2e/desktop.sh); installing one beside the other could change which
# a user's session starts, so PulseAudio is installed only where there is neither.
package_installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}
if ! package_installed pulseaudio && ! package_installed pipewire-pulse; then
    e2e_packages+=(pulseaudio)
fi
# The same game as a Wayland client of a private Weston (tests/e2e/wayland.sh).
wayland_packages=(weston qt6-wayland)
# What the screen-reader tests speak to the game through: a private session bus, the
# accessibility bus and its registry (Qt's bridge talks to them), and the Python client of
# AT-SPI. Installing them starts no service: at-spi2-core's bus is started on request by a
# session bus that asks for it, and none of these packages has a script that starts one.
# No running session is touched, but a desktop session started later on the machine sets
# itself up for a screen reader: an autostart entry starts the accessibility bus at login,
# and QT_ACCESSIBILITY=1 and GTK_MODULES are set for it (at-spi2-core's and libatk-adaptor's
# files in /etc/xdg/autostart, /etc/environment.d and /etc/X11/Xsession.d).
accessibility_packages=(dbus-daemon dbus-bin at-spi2-core python3-pyatspi)
# What the tests check the installed menu entry, metainfo and man page with.
check_packages=(desktop-file-utils appstream man-db)
# What the test of the Debian package builds and lints it with (tests/e2e/package.sh), with
# build-essential, which dpkg-buildpackage asks for beside the package's Build-Depends. The
# build needs no root (Rules-Requires-Root: no), so fakeroot is not among them.
package_packages=(build-essential debhelper dpkg-dev lintian)
# What test.sh needs besides: clang and its runtime for the save fuzzer, and the checks of
# the sources (tests/checks/): the format, the shell scripts, the static analyser.
test_packages=(clang libclang-rt-14-dev clang-format shellcheck cppcheck)
