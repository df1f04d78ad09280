# "p_i18n": the languages, locales and defaults editor's own windows (resources/i18n/*.json)
# merged with what follows from the library, which a program of the build writes: the default
# tables and locale (the library's built-in ones) and the pages laid out from the editor's
# field tables (designer/intl/resource/i18n_resource.cpp).
if(TARGET vesk_designer_intl AND TARGET vesk_textform)
  add_executable(vesk_i18n_resource ${PROJECT_SOURCE_DIR}/designer/intl/resource/i18n_resource.cpp)
  target_link_libraries(vesk_i18n_resource PRIVATE vesk_designer_intl vesk_textform vesk_options)
  set(i18n_made ${CMAKE_CURRENT_BINARY_DIR}/p_i18n_made.json)
  add_custom_command(OUTPUT ${i18n_made}
    COMMAND vesk_i18n_resource ${i18n_made}
    DEPENDS vesk_i18n_resource
    COMMENT "Writing the default tables, locale and pages of p_i18n"
    VERBATIM)
  file(GLOB i18n_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/i18n/*.json)
  list(SORT i18n_parts)
  vesk_designer_resource(p_i18n ${i18n_parts} ${i18n_made})
endif()
