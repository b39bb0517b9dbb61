# The Debian packages the game needs to build and run; sourced by play.sh and test.sh.
# shellcheck shell=bash
build_packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins
    libgl-dev libbenchmark-dev
    fonts-dejavu-core
)
