# Sanitizers apply to every target, test framework included, so that the
# runtime sees every allocation and every synchronisation.
if(QUORVEL_SANITIZE)
  list(JOIN QUORVEL_SANITIZE "," _quorvel_sanitizers)
  add_compile_options(-fsanitize=${_quorvel_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_quorvel_sanitizers})
endif()
