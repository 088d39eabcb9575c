# Compile options shared by every target of the project.
add_library(quorvast_options INTERFACE)
target_compile_options(quorvast_options INTERFACE
  -Wall -Wextra -Wpedantic
  # The star model's figures must come out the same to the last digit on every machine:
  # no fused multiply-add, no value-changing optimisations.
  -ffp-contract=off -fno-fast-math)
if(QUORVAST_WERROR)
  target_compile_options(quorvast_options INTERFACE -Werror)
endif()
if(QUORVAST_SANITIZE)
  target_compile_options(quorvast_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(quorvast_options INTERFACE -fsanitize=address,undefined)
endif()
