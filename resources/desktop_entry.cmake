# tavlen_desktop_entry_for(PROGRAM OUTPUT): writes the host's desktop entry
# whose Exec line starts PROGRAM. Used at configure time for the build tree
# and at install time for the installed program.
set(tavlen_desktop_entry_template "${CMAKE_CURRENT_LIST_DIR}/applications/dravont.desktop.in")
function(tavlen_desktop_entry_for program output)
  if(program MATCHES "[ \t]")
    set(DRAVONT_EXEC "\"${program}\"")
  else()
    set(DRAVONT_EXEC "${program}")
  endif()
  configure_file("${tavlen_desktop_entry_template}" "${output}" @ONLY)
endfunction()
