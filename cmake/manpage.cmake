# Writes the manual page from the game's own --help and --version:
#   cmake -DGAME=<binary> -DOUT=<file.6> -P manpage.cmake
foreach(required GAME OUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "manpage.cmake needs -D${required}=...")
  endif()
endforeach()
execute_process(COMMAND "${GAME}" --help OUTPUT_VARIABLE help RESULT_VARIABLE s1)
execute_process(COMMAND "${GAME}" --version OUTPUT_VARIABLE version RESULT_VARIABLE s2)
if(NOT s1 EQUAL 0 OR NOT s2 EQUAL 0)
  message(FATAL_ERROR "the game did not print its --help or --version")
endif()
string(REGEX REPLACE "^cassette-highway +" "" version "${version}")
string(STRIP "${version}" version)

# roff takes a backslash as an escape and a leading dot or quote as a request.
function(roff_escape text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

set(options "")
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
  # "  --name ARG    what it does": the option in bold, its argument in italics.
  if(line MATCHES "^  (--[a-z-]+)(,? ?[A-Z][A-Z:x]*)? +(.*)$")
    set(name "${CMAKE_MATCH_1}")
    set(argument "${CMAKE_MATCH_2}")
    set(what "${CMAKE_MATCH_3}")
    roff_escape("${name}" name)
    roff_escape("${what}" what)
    string(STRIP "${argument}" argument)
    string(APPEND options ".TP\n.B ${name}")
    if(NOT argument STREQUAL "")
      string(APPEND options " \\fI${argument}\\fR")
    endif()
    string(APPEND options "\n${what}\n")
  elseif(line MATCHES "^  (--[a-z-]+), (--[a-z-]+)$")
    # a pair of options described on the next line
    roff_escape("${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}" pair)
    string(APPEND options ".TP\n.B ${pair}\n")
  elseif(line MATCHES "^ +([^ -].*)$")
    roff_escape("${CMAKE_MATCH_1}" more)
    string(APPEND options "${more}\n")
  endif()
endforeach()
if(options STREQUAL "")
  message(FATAL_ERROR "no options found in the game's --help")
endif()

file(WRITE "${OUT}" ".TH CASSETTE\\-HIGHWAY 6 \"\" \"cassette-highway ${version}\" \"Games\"
.SH NAME
cassette\\-highway \\- arcade night drive on an endless highway
.SH SYNOPSIS
.B cassette\\-highway
[\\fIoptions\\fR]
.SH DESCRIPTION
A sports car by night on an endless highway that is built ahead of it: traffic in
four lanes, police roadblocks, cassette tapes on the road, a countdown that pickups,
near misses and dodges refill, turbos that raise a score multiplier, eighteen cars to
unlock and a stored high score.
.PP
Hold the left or right half of the screen (or Left and Right, or the gamepad's stick)
to steer, tap a half twice quickly for the handbrake, tap the car (Space) to start the
run and for a turbo. Esc pauses; F11 or Alt+Enter toggles full screen.
.PP
Without options the game opens its window and plays. The options below serve tests,
demonstrations and benchmarks as well.
.SH OPTIONS
${options}.SH FILES
.TP
.I $XDG_DATA_HOME/cassette\\-highway/preferences.json
the preferences (high score, unlocked cars, settings), by default under
.IR ~/.local/share ,
unless \\fB\\-\\-prefs\\fR names another file.
.SH EXIT STATUS
0 when the game ends normally, 1 when it fails (no display, no OpenGL 3.3, a fault in a
scene), 2 for a bad command line.
")
