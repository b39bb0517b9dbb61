# Writes the bytes of a WAV file into a C++ source that defines alertToneWav()
# (sound/alert_tone.h), so the tone is part of the program rather than a file beside it.
#   cmake -DWAV=<alert.wav> -DSOURCE=<alert_tone.cpp> -P alert_tone.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${WAV}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${SOURCE}.new"
    "// Made by sound/alert_tone.cmake from ${WAV}.\n"
    "#include \"sound/alert_tone.h\"\n\n"
    "namespace tessara {\n\n"
    "namespace {\n\n"
    "constexpr std::uint8_t kAlertTone[] = {${bytes}};\n\n"
    "} // namespace\n\n"
    "std::span<const std::uint8_t> alertToneWav() { return kAlertTone; }\n\n"
    "} // namespace tessara\n")
# Only a changed tone rebuilds the library.
file(COPY_FILE "${SOURCE}.new" "${SOURCE}" ONLY_IF_DIFFERENT)
file(REMOVE "${SOURCE}.new")
