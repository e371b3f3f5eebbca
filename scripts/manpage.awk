# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Turns the text of "quirinel --help" into a manual page (roff, man macros). The help's first
# block is the synopsis ("Aufruf:"), a block of lines starting with "  -" lists the options,
# one starting with "Rückgabewert:" the exit codes; the other blocks are the description before
# the options and notes after them. Variables: version, date.
function esc(s) {
    gsub(/\\/, "\\e", s)
    gsub(/--/, "\\-\\-", s)
    s = gensub_minus(s)
    if (s ~ /^[.']/) s = "\\&" s
    return s
}
# A hyphen at the start of a word (an option, a negative number) is a minus sign.
function gensub_minus(s,    out, i, c, prev) {
    out = ""; prev = " "
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "-" && (prev == " " || prev == "(" || prev == "|")) out = out "\\-"
        else out = out c
        prev = c
    }
    return out
}
function flush(    i, line, opt, rest) {
    if (n == 0) return
    if (block == 0) {
        print ".SH \"ÜBERSICHT\""
        for (i = 1; i <= n; i++) {
            line = lines[i]
            sub(/^Aufruf: */, "", line); sub(/^ +/, "", line)
            print (i > 1 ? ".br\n" : "") esc(line)
        }
    } else if (lines[1] ~ /^  -/) {
        print ".SH OPTIONEN"
        for (i = 1; i <= n; i++) {
            line = lines[i]
            if (line ~ /^  -/) {
                sub(/^  /, "", line)
                opt = line; rest = ""
                if (match(line, /   +/)) { opt = substr(line, 1, RSTART - 1); rest = substr(line, RSTART + RLENGTH) }
                print ".TP"; print ".B " esc(opt)
                if (rest != "") print esc(rest)
            } else {
                sub(/^ +/, "", line); print esc(line)
            }
        }
        seenOptions = 1
    } else {
        if (lines[1] ~ /^Rückgabewert:/) { print ".SH \"RÜCKGABEWERT\""; sub(/^Rückgabewert: */, "", lines[1]) }
        else if (!seenOptions && !described) { print ".SH BESCHREIBUNG"; described = 1 }
        else if (seenOptions && !noted) { print ".SH HINWEISE"; noted = 1 }
        else print ".PP"
        for (i = 1; i <= n; i++) print esc(lines[i])
    }
    block++; n = 0
}
BEGIN {
    print ".TH QUIRINEL 1 \"" date "\" \"Quirinel " version "\" \"Benutzerbefehle\""
    print ".SH BEZEICHNUNG"
    print "quirinel \\- Ellipse und Hyperbel mit Brennpunkten, Leitlinie und Anomalie untersuchen"
}
/^$/ { flush(); next }
{ lines[++n] = $0 }
END {
    flush()
    print ".SH \"SIEHE AUCH\""
    print "Die Hilfe im Fenster (F1) beschreibt die Bedienung mit Maus und Tastatur."
}
