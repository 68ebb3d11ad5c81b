# squad_jni_function_names(<jni.h> <output>): writes the names of every
# entry of <jni.h>'s JNINativeInterface_ table, in table order, one C string
# a line ("reserved0", ..., "GetVersion", "DefineClass", ...). The Java
# stand-in fills the table and names the entry that a caller reached but the
# stand-in does not play. The file is rewritten only when its text changes.
function(squad_jni_function_names jni_header output)
  file(READ ${jni_header} text)
  string(REGEX MATCH "struct JNINativeInterface_ {[^}]*}" table "${text}")
  string(REGEX MATCHALL "JNICALL \\*[A-Za-z0-9_]+\\)|void \\*reserved[0-9]+" entries "${table}")
  list(LENGTH entries count)
  if(count LESS 200)
    message(FATAL_ERROR "cannot read the JNI function table of ${jni_header} (found ${count} entries)")
  endif()
  set(lines "// Generated from ${jni_header}: the JNINativeInterface_ entries in order.\n")
  foreach(entry ${entries})
    string(REGEX REPLACE "^JNICALL \\*|^void \\*|\\)$" "" name "${entry}")
    string(APPEND lines "\"${name}\",\n")
  endforeach()
  file(WRITE ${output}.new "${lines}")
  configure_file(${output}.new ${output} COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${jni_header})
endfunction()
