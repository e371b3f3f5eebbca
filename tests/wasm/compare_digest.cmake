# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the sweep (under RUNNER when given) and compares its digests with the file EXPECTED.
#   cmake [-DRUNNER=node] -DSWEEP=core_sweep -DEXPECTED=sweep.digest -P compare_digest.cmake
execute_process(COMMAND ${RUNNER} ${SWEEP} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SWEEP} failed: ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "The sweep's digests differ from ${EXPECTED}:\n${actual}\n"
                        "A part that differs is found with --list on both builds and a diff.")
endif()
