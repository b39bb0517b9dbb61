#!/usr/bin/python3
"""Runs a program under a session bus on which the accessibility bus at AT_SPI_BUS_ADDRESS
is announced as a desktop announces its own: the name org.a11y.Bus, whose GetAddress gives
that address and whose org.a11y.Status says a screen reader is on. Ends when the program
ends, with its exit code.

    atspi_bus_name.py [--late MS] PROGRAM [ARGUMENT...]

With --late, each GetAddress is answered MS milliseconds late, as a busy machine may answer:
the game's bridge then comes up after its first window has taken the keyboard.

Qt 6.4's bridge needs the name: given AT_SPI_BUS_ADDRESS, it joins that bus but never
turns itself on, as it tells of the change before anything listens. So the game must run
without AT_SPI_BUS_ADDRESS and find the bus here; libatspi and the registry read the
variable.
"""

import os
import subprocess
import sys

from gi.repository import Gio, GLib

INTERFACES = Gio.DBusNodeInfo.new_for_xml("""
<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" name="address" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="read"/>
    <property name="ScreenReaderEnabled" type="b" access="read"/>
  </interface>
</node>""")

address = os.environ.get("AT_SPI_BUS_ADDRESS", "")
arguments = sys.argv[1:]
late_ms = 0
if arguments[:1] == ["--late"] and len(arguments) > 1 and arguments[1].isdigit():
    late_ms, arguments = int(arguments[1]), arguments[2:]
if not address or not arguments:
    sys.exit("usage: AT_SPI_BUS_ADDRESS=... atspi_bus_name.py [--late MS] PROGRAM [ARGUMENT...]")


def call(connection, sender, path, interface, method, parameters, invocation):
    def answer():
        invocation.return_value(GLib.Variant("(s)", (address,)))
        return False
    GLib.timeout_add(late_ms, answer)


def get_property(connection, sender, path, interface, name):
    return GLib.Variant("b", True)


session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
for interface in INTERFACES.interfaces:
    session.register_object("/org/a11y/bus", interface,
                            call if interface.name == "org.a11y.Bus" else None,
                            get_property if interface.name == "org.a11y.Status" else None, None)
reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "RequestName", GLib.Variant("(su)", ("org.a11y.Bus", 4)),  # do not queue
                          GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1, None)
if reply.unpack()[0] != 1:  # the primary owner
    sys.exit("atspi_bus_name: org.a11y.Bus is taken on this session bus")

loop = GLib.MainLoop()
program = subprocess.Popen(arguments)
exit_code = 1


def ended(pid, status):
    global exit_code
    exit_code = os.waitstatus_to_exitcode(status)
    loop.quit()


GLib.child_watch_add(GLib.PRIORITY_DEFAULT, program.pid, ended)
loop.run()
sys.exit(exit_code if exit_code >= 0 else 128 - exit_code)
