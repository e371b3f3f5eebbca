#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

"""A SCORM 1.2 package of the browser edition's site: the site's files and an imsmanifest.xml
with one SCO, which a learning platform imports as an activity.

    scorm_package.py SITE OUT.zip VERSION                 the learning path
    scorm_package.py SITE OUT.zip VERSION --link LINK     one task: the link's figure text

The SCO starts the page with ?lernpfad=1 (the learning path at its first open task) or, for one
task, a start page that opens the page with the task's figure text in the fragment. The archive
is written beside its place and renamed there, so that a failure leaves no half archive."""
import os
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape, quoteattr

# Characters a figure text keeps in a link; any other byte is written as a percent escape, which
# the page's reader decodes in each key and value.
KEPT = set(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%&=.,;:_~-")
LIMIT = 4096


def fragment_of(link):
    text = link.split("#", 1)[1] if "#" in link else link
    data = text.strip().encode("utf-8")
    if not data:
        sys.exit("scorm_package.py: the link holds no figure text")
    out = "".join(chr(b) if b in KEPT else "%%%02X" % b for b in data)
    if len(out) > LIMIT:
        sys.exit(f"scorm_package.py: the figure text is longer than {LIMIT} bytes")
    if "aufgabe=" not in out or "ziel=" not in out:
        sys.exit("scorm_package.py: the link is no task (aufgabe= and ziel= missing)")
    return out


def manifest(version, files, launch, title):
    ident = "quirinel-" + "".join(c if c.isalnum() else "-" for c in version)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<manifest identifier={quoteattr(ident)} version="1.2"',
        '          xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"',
        '          xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">',
        "  <metadata><schema>ADL SCORM</schema><schemaversion>1.2</schemaversion></metadata>",
        '  <organizations default="quirinel">',
        '    <organization identifier="quirinel">',
        f"      <title>{escape(title)}</title>",
        '      <item identifier="aufgaben" identifierref="sco" isvisible="true">',
        f"        <title>{escape(title)}</title>",
        "      </item>",
        "    </organization>",
        "  </organizations>",
        "  <resources>",
        f'    <resource identifier="sco" type="webcontent" adlcp:scormtype="sco" href={quoteattr(launch)}>',
    ]
    lines += [f"      <file href={quoteattr(name)}/>" for name in files]
    lines += ["    </resource>", "  </resources>", "</manifest>", ""]
    return "\n".join(lines)


def start_page(fragment):
    # The fragment holds only the kept characters: nothing in it ends the string or the tag.
    return ('<!DOCTYPE html>\n<html lang="de"><head><meta charset="utf-8"><title>Quirinel: Aufgabe</title>\n'
            f'<script>location.replace("index.html#{fragment}");</script></head>\n'
            f'<body><p><a href="index.html#{fragment}">Aufgabe öffnen</a></p></body></html>\n')


def main(argv):
    if len(argv) not in (4, 6) or (len(argv) == 6 and argv[4] != "--link"):
        sys.exit(__doc__)
    site, out, version = argv[1:4]
    extra = {}
    if len(argv) == 6:
        extra["aufgabe.html"] = start_page(fragment_of(argv[5]))
        launch, title = "aufgabe.html", "Quirinel: Aufgabe"
    else:
        launch, title = "index.html?lernpfad=1", "Quirinel: Lernpfad Kegelschnitte"
    names = sorted(n for n in os.listdir(site) if os.path.isfile(os.path.join(site, n)))
    if "index.html" not in names:
        sys.exit(f"scorm_package.py: no site at {site}")
    files = sorted(set(names) | set(extra))
    entries = {"imsmanifest.xml": manifest(version, files, launch, title).encode("utf-8")}
    entries.update({n: t.encode("utf-8") for n, t in extra.items()})
    folder = os.path.dirname(os.path.abspath(out))
    fd, temp = tempfile.mkstemp(prefix=".scorm-", suffix=".zip", dir=folder)
    os.close(fd)
    try:
        with zipfile.ZipFile(temp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
            stamp = (2020, 1, 1, 0, 0, 0)
            for name in ["imsmanifest.xml"] + files:
                info = zipfile.ZipInfo(name, stamp)
                info.external_attr = 0o644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                if name in entries:
                    z.writestr(info, entries[name])
                else:
                    with open(os.path.join(site, name), "rb") as f:
                        z.writestr(info, f.read())
        os.chmod(temp, 0o644)
        os.replace(temp, out)
    except BaseException:
        os.unlink(temp)
        raise


if __name__ == "__main__":
    main(sys.argv)
