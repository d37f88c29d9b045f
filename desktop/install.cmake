# Runs at install time, when the prefix is known: the desktop entry names
# the installed program, and the desktop's caches learn the entry and the
# document types (skipped when staging into DESTDIR for a package).
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(HALVO_DESKTOP_EXEC "${prefix}/bin/HalvoCorvent")
set(applications "$ENV{DESTDIR}${prefix}/share/applications")
file(MAKE_DIRECTORY "${applications}")
configure_file("${HALVO_DESKTOP_SOURCE_DIR}/HalvoCorvent.desktop.in"
               "${applications}/HalvoCorvent.desktop" @ONLY)
message(STATUS "Installing: ${applications}/HalvoCorvent.desktop")

file(MAKE_DIRECTORY "$ENV{DESTDIR}${prefix}/bin")
file(CREATE_LINK "../lib/HalvoCorvent/bin/HalvoCorvent" "$ENV{DESTDIR}${prefix}/bin/HalvoCorvent"
     SYMBOLIC)
message(STATUS "Installing: $ENV{DESTDIR}${prefix}/bin/HalvoCorvent")

if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_mime update-mime-database)
  if(update_mime)
    execute_process(COMMAND "${update_mime}" "${prefix}/share/mime")
  endif()
  find_program(update_desktop update-desktop-database)
  if(update_desktop)
    execute_process(COMMAND "${update_desktop}" "${applications}")
  endif()
endif()
