# Writes the Debian package's copyright file in the machine-readable format from the project's
# LICENSE: the project's terms, and the licence text itself as the format lays out a paragraph
# (each line indented by one blank, an empty line as " .").
#   cmake -DLICENSE=path -DOUT=file -P copyright.cmake
file(READ ${LICENSE} text)
if(NOT text MATCHES "GNU GENERAL PUBLIC LICENSE[ \n]+Version 2, June 1991")
  message(FATAL_ERROR "${LICENSE} is not the text of the GNU General Public License, version 2")
endif()
# On the whole text, since a CMake list would split lines at their semicolons.
string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
string(REGEX REPLACE "\n+$" "" text "${text}")
string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " body " ${text}")
string(APPEND body "\n")
file(WRITE ${OUT} "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Lumora
Upstream-Contact: Lumora developers <lumora@localhost>

Files: *
Copyright: Lumora developers
License: GPL-2.0-or-later

License: GPL-2.0-or-later
 This program is free software; you can redistribute it and/or modify it under
 the terms of the GNU General Public License as published by the Free Software
 Foundation; either version 2 of the License, or (at your option) any later
 version.
 .
 This program is distributed in the hope that it will be useful, but WITHOUT ANY
 WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A
 PARTICULAR PURPOSE. See the GNU General Public License for more details.
 .
 On Debian systems the text of version 2 is also in
 /usr/share/common-licenses/GPL-2; it follows here as the project's LICENSE
 holds it.
 .
${body}")
