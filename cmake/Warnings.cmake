# Warnings for the project's own targets only: third-party code built here
# (Box2D) keeps its own flags.
function(znt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
