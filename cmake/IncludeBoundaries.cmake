# Which floor may include which: a file includes headers of its own library and of the
# libraries that library links, never one above it or beside it (the X11 back end from
# the panel, the panel's window from its windowless state). The include folders cannot
# say it on their own (the platform's folder holds its X11 and Wayland back ends, as the
# panel's holds both the state and the view), so the test `include_boundaries` reads
# every file's includes against this list, written at configure time.
#
# lampstride_write_include_boundaries(FILE lib...): for each library, its files (its
# sources and the headers beside them or listed) and the libraries it may include from.
function(lampstride_write_include_boundaries file)
  set(text "")
  foreach(lib ${ARGN})
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(sources ${lib} SOURCES)
    set(files "")
    foreach(source ${sources})
      if(source MATCHES "^\\$<" OR source MATCHES "(-protocol\\.c|-client-protocol\\.h)$")
        continue()  # generated code
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
      if(NOT path MATCHES "\\.(cpp|h|qml)$" OR NOT EXISTS ${path})
        continue()
      endif()
      list(APPEND files ${path})
      string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
      if(NOT header STREQUAL path AND EXISTS ${header})
        list(APPEND files ${header})
      endif()
    endforeach()
    # What it links, and what those link, among the project's own libraries.
    set(allowed ${lib})
    set(queue ${lib})
    while(queue)
      list(POP_FRONT queue current)
      get_target_property(links ${current} LINK_LIBRARIES)
      foreach(link ${links})
        if(link IN_LIST ARGN AND NOT link IN_LIST allowed)
          list(APPEND allowed ${link})
          list(APPEND queue ${link})
        endif()
      endforeach()
    endwhile()
    list(REMOVE_DUPLICATES files)
    string(APPEND text "set(FILES_${lib} \"${files}\")\nset(ALLOWED_${lib} \"${allowed}\")\n")
  endforeach()
  string(APPEND text "set(LIBRARIES \"${ARGN}\")\n")
  file(WRITE ${file} "${text}")
endfunction()
