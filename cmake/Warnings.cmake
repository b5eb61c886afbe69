# Warnings for every target of the project; -Werror is switched on in CI.
function(jcv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
    if(JCV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
