# Run by the build (cmake -P) over one layer's files: a QML import, or a
# qrc:/KavimPlus/... address of a QML file, of a module the layer may not see
# fails the build, as an include of a layer it may not see fails to compile.
#
#   ROOT     the source tree
#   LAYER    the layer's folder under src/ (modules/home)
#   ALLOWED  the QML modules it may see, separated by "|"
#   FILES    its files, relative to src/${LAYER}, separated by "|"
#   STAMP    touched once every file passes
cmake_minimum_required(VERSION 3.24)
string(REPLACE "|" ";" allowed "${ALLOWED}")
string(REPLACE "|" ";" files "${FILES}")
set(failures "")

# The line of `offset` in `content`, counted from 1.
function(line_of content offset out)
  string(SUBSTRING "${content}" 0 ${offset} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

foreach(f ${files})
  set(path src/${LAYER}/${f})
  file(READ ${ROOT}/${path} content)
  set(seen "")
  if(f MATCHES "\\.(qml|js)$")
    string(REGEX MATCHALL "(^|\n)[ \t]*import[ \t]+KavimPlus[A-Za-z0-9_.]*" imports "${content}")
    foreach(hit ${imports})
      string(REGEX REPLACE "^\n?[ \t]*import[ \t]+" "" uri "${hit}")
      if(NOT uri IN_LIST allowed AND NOT uri IN_LIST seen)
        list(APPEND seen ${uri})
        string(FIND "${content}" "${hit}" at)
        if(hit MATCHES "^\n")
          math(EXPR at "${at} + 1")
        endif()
        line_of("${content}" ${at} line)
        string(APPEND failures "${path}:${line}: error: import ${uri}: ${LAYER} may not import it\n")
      endif()
    endforeach()
  endif()
  # A screen named by its address is an import too.
  string(REGEX MATCHALL "qrc:/KavimPlus/[A-Za-z0-9_/]*[A-Za-z0-9_]+\\.qml" addresses "${content}")
  foreach(address ${addresses})
    string(REGEX REPLACE "^qrc:/|/[A-Za-z0-9_]+\\.qml$" "" dir "${address}")
    # In a module it may see (its subfolders too: qrc:/KavimPlus/core/widgets/),
    # or among the layer's own files, wherever its module puts them.
    set(uri "")
    foreach(prefix ${allowed} "KavimPlus/${LAYER}")
      string(REPLACE "." "/" prefix "${prefix}")
      string(FIND "${dir}/" "${prefix}/" at)
      if(at EQUAL 0)
        set(uri ok)
      endif()
    endforeach()
    if(NOT uri AND NOT address IN_LIST seen)
      string(REPLACE "/" "." uri "${dir}")
      list(APPEND seen ${address})
      string(FIND "${content}" "${address}" at)
      line_of("${content}" ${at} line)
      string(APPEND failures "${path}:${line}: error: ${address} is in ${uri}: ${LAYER} may not use it\n")
    endif()
  endforeach()
endforeach()

if(failures)
  # Unwrapped, one line per fault, as a compiler writes them.
  string(REPLACE "|" ", " sees "${ALLOWED}")
  message(NOTICE "${failures}src/${LAYER} sees only ${sees}; a feature sees modules/common, never another feature")
  message(FATAL_ERROR "src/${LAYER} imports what it may not see")
endif()
file(TOUCH ${STAMP})
