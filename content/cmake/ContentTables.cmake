# Build steps for the content tables. A table line is
#   ARCHIVE-NAME SOURCE [key=value...]
# ("#" starts a comment line); the settings go to the tool as they are.
# Every step depends on its table, so editing a line remakes what it names.

# Splits a table into lines of fields: content_table_lines(table lines_var); each
# line comes back with its fields joined by "|".
function(content_table_lines table out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} raw)
  set(lines "")
  foreach(line IN LISTS raw)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" "|" line "${line}")
    list(APPEND lines "${line}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(content_add_entry name output)
  set(CONTENT_ENTRIES ${CONTENT_ENTRIES} ${name} PARENT_SCOPE)
  set(CONTENT_OUTPUTS ${CONTENT_OUTPUTS} ${output} PARENT_SCOPE)
  get_filename_component(folder ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
endfunction()

macro(content_stage_copy source name)
  add_custom_command(OUTPUT ${stage}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${stage}/${name}
    DEPENDS ${source}
    COMMENT "Content: ${name}")
  content_add_entry(${name} ${stage}/${name})
endmacro()

# Pictures: picture OUT SOURCE settings... (SOURCE next to the table).
function(content_pictures table)
  get_filename_component(folder ${table} DIRECTORY)
  content_table_lines(${table} lines)
  foreach(line IN LISTS lines)
    string(REPLACE "|" ";" fields "${line}")
    list(POP_FRONT fields name source)
    string(MAKE_C_IDENTIFIER ${name} stem)
    add_custom_command(OUTPUT ${stage}/${name}
      COMMAND $<TARGET_FILE:picture> ${stage}/${name} ${folder}/${source} ${fields}
              palette=${palette} depfile=${work}/${stem}.d
      DEPENDS ${folder}/${source} ${table} ${palette} picture
      DEPFILE ${work}/${stem}.d
      COMMENT "Content: ${name}")
    content_add_entry(${name} ${stage}/${name})
  endforeach()
  set(CONTENT_ENTRIES ${CONTENT_ENTRIES} PARENT_SCOPE)
  set(CONTENT_OUTPUTS ${CONTENT_OUTPUTS} PARENT_SCOPE)
endfunction()

# Glyph strips: glyphstrip OUT FONTFILE settings... (FONTFILE under ${font_root}).
function(content_fonts table)
  content_table_lines(${table} lines)
  foreach(line IN LISTS lines)
    string(REPLACE "|" ";" fields "${line}")
    list(POP_FRONT fields name font)
    add_custom_command(OUTPUT ${stage}/${name}
      COMMAND $<TARGET_FILE:glyphstrip> ${stage}/${name} ${font_root}/${font} ${fields} palette=${palette}
      DEPENDS ${font_root}/${font} ${table} ${palette} glyphstrip
      COMMENT "Content: ${name}")
    content_add_entry(${name} ${stage}/${name})
  endforeach()
  set(CONTENT_ENTRIES ${CONTENT_ENTRIES} PARENT_SCOPE)
  set(CONTENT_OUTPUTS ${CONTENT_OUTPUTS} PARENT_SCOPE)
endfunction()

# Sounds: synth OUT.wav SOURCE; an .ogg entry is encoded from a WAV made in ${work}.
function(content_sounds table)
  get_filename_component(folder ${table} DIRECTORY)
  content_table_lines(${table} lines)
  foreach(line IN LISTS lines)
    string(REPLACE "|" ";" fields "${line}")
    list(POP_FRONT fields name source)
    if(name MATCHES "\\.ogg$")
      string(MAKE_C_IDENTIFIER ${name} stem)
      add_custom_command(OUTPUT ${stage}/${name}
        COMMAND $<TARGET_FILE:synth> ${work}/${stem}.wav ${folder}/${source}
        COMMAND ${OGGENC} --quiet -q 4 -o ${stage}/${name} ${work}/${stem}.wav
        DEPENDS ${folder}/${source} ${table} synth
        COMMENT "Content: ${name}")
    else()
      add_custom_command(OUTPUT ${stage}/${name}
        COMMAND $<TARGET_FILE:synth> ${stage}/${name} ${folder}/${source}
        DEPENDS ${folder}/${source} ${table} synth
        COMMENT "Content: ${name}")
    endif()
    content_add_entry(${name} ${stage}/${name})
  endforeach()
  set(CONTENT_ENTRIES ${CONTENT_ENTRIES} PARENT_SCOPE)
  set(CONTENT_OUTPUTS ${CONTENT_OUTPUTS} PARENT_SCOPE)
endfunction()

# The main document: envsgen envs.mse LAYOUT, remade when any file beside the layout
# (fragments, the dialog table, the dialogs' fragments) changes or is added.
function(content_main_document layout)
  get_filename_component(folder ${layout} DIRECTORY)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*)
  add_custom_command(OUTPUT ${stage}/envs.mse
    COMMAND $<TARGET_FILE:envsgen> ${stage}/envs.mse ${layout}
    DEPENDS ${sources} envsgen
    COMMENT "Content: envs.mse")
  content_add_entry(envs.mse ${stage}/envs.mse)
  set(CONTENT_ENTRIES ${CONTENT_ENTRIES} PARENT_SCOPE)
  set(CONTENT_OUTPUTS ${CONTENT_OUTPUTS} PARENT_SCOPE)
endfunction()
