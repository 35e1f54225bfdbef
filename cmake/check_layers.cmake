# Fails when a source file includes a layer it must not reach: the core (common, seal, store)
# knows no Qt and nothing above it; the shared texts and the interchange formats know neither
# front end; the command-line companion does not reach into the window, nor the window into it.
#
# cmake -DSOURCE_DIR=<repository>/src -P check_layers.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers.cmake: SOURCE_DIR is not set")
endif()

set(front_ends "shell/|operations/|cli/")
# folder (below src/), then the regular expression of what its #include lines must not name.
set(rules
  "common|<Q|\"(texts|interchange|${front_ends})"
  "seal|<Q|\"(texts|interchange|${front_ends})"
  "store|<Q|\"(texts|interchange|${front_ends})"
  "texts|\"(interchange/|${front_ends})"
  "interchange|\"(texts/|${front_ends})"
  "cli|\"(shell/|operations/)"
  "shell|\"(cli/|interchange/)"
  "operations|\"(cli/|interchange/)")

set(violations "")
foreach(rule IN LISTS rules)
  string(FIND "${rule}" "|" bar)
  string(SUBSTRING "${rule}" 0 ${bar} folder)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${rule}" ${after} -1 forbidden)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*(${forbidden})")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        string(APPEND violations "  src/${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that reach a layer they must not:\n${violations}")
endif()
message(STATUS "Every include points the right way.")
