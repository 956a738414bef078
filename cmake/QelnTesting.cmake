# Decides whether the tests are configured and sets QELN_TESTING.
#
#   BUILD_TESTING unset: the tests when GoogleTest, Python 3 and pytest are
#                        all found, and one notice naming what is missing
#                        otherwise;
#   BUILD_TESTING=ON:    the tests, and an error when any of them is missing;
#   BUILD_TESTING=OFF:   no tests.
set(QELN_TESTING OFF)
if(DEFINED BUILD_TESTING AND NOT BUILD_TESTING)
  return()
endif()
set(_qeln_required "")
if(BUILD_TESTING)
  set(_qeln_required REQUIRED)
endif()
find_package(GTest ${_qeln_required})
find_package(Python3 COMPONENTS Interpreter ${_qeln_required})
find_program(QELN_PYTEST NAMES pytest-3 pytest)
set(_qeln_missing "")
if(NOT GTest_FOUND)
  list(APPEND _qeln_missing "GoogleTest")
endif()
if(NOT Python3_Interpreter_FOUND)
  list(APPEND _qeln_missing "Python 3")
endif()
if(NOT QELN_PYTEST)
  list(APPEND _qeln_missing "pytest")
endif()
if(_qeln_missing)
  list(JOIN _qeln_missing ", " _qeln_missing_text)
  if(BUILD_TESTING)
    message(FATAL_ERROR "BUILD_TESTING=ON needs ${_qeln_missing_text}")
  endif()
  message(NOTICE "qeln: tests not configured (missing ${_qeln_missing_text}); "
                 "tools/setup-deps.sh installs them")
  return()
endif()
set(QELN_TESTING ON)
