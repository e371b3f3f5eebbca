// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

// The figure text read out of files' bytes, as both editions read them: PNGs whose text chunk
// stands before or after the image data, plain or compressed (the fixtures written by Python's
// struct and zlib, an independent writer), damaged and cut ones; SVGs with and without their
// metadata; figure files, PDFs and files over the limit. And the PNG the applet writes, read
// back by the same reader.
#include "core/figure_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two hex digits make one byte, so "8950" gives two. An odd digit at the end is dropped without
// notice, and std::stoi throws on a pair that doesn't begin with a number, so a mistyped constant
// may fail loudly or just come out short.
std::string Bytes(std::string_view hex) {
    std::string bytes;
    // Written as i + 1 < size() because size() is unsigned: size() - 1 would wrap round on an
    // empty text.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

// A 1 x 1 PNG and its chunks.
constexpr std::string_view Head =
    "89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de";
constexpr std::string_view Idat = "0000000c49444154789c63f8ffff3f0005fe02fe0def46b8";
constexpr std::string_view Iend = "0000000049454e44ae426082";

// Puts Head in front and joins the chunks in the order given; that order is what the placement
// cases test. Nothing is computed or added: each constant carries its own length and checksum,
// which must be changed with its content, and Iend has to be passed like any other chunk.
std::string Png(std::initializer_list<std::string_view> chunks) {
    std::string hex(Head);
    for (const std::string_view c : chunks) hex += c;
    return Bytes(hex);
}

// "Quirinel-Figur" = "a=5&e=3&t=60" in chunks of each kind.
constexpr std::string_view Text =
    "0000001b7445587451756972696e656c2d466967757200613d3526653d3326743d3630a4f733c7";
// Differs from Text in its last hex digit alone (c6 for c7), so keyword and text are intact and
// only the checksum can cause the refusal.
constexpr std::string_view TextBadChecksum =
    "0000001b7445587451756972696e656c2d466967757200613d3526653d3326743d3630a4f733c6";
constexpr std::string_view OtherKey =
    "0000001474455874436f6d6d656e7400613d3526653d3326743d36301ea1dec0";
// The single byte \xe4 is Latin-1; the reader has to hand it on as UTF-8, the two bytes \xc3\xa4.
constexpr std::string_view Latin1 = // "a=5&e=3&\xe4=1"
    "0000001a7445587451756972696e656c2d466967757200613d3526653d3326e43d314aeaf723";
constexpr std::string_view ItxtFixedHuffman =
    "000000376954587451756972696e656c2d466967757200010064650051756972696e656c2d46696775720078"
    "9c4bb435554bb535562bb1353300001485030cb0e6e01e";
constexpr std::string_view ZtxtStored = "000000277a54587451756972696e656c2d466967757200007801010c"
                                        "00f3ff613d3526653d3326743d36301485030c427ea1e5";
// The packed data matches that of ItxtFixedHuffman up to the last byte of the zlib checksum, 0d
// for 0c.
constexpr std::string_view ZtxtBadAdler = "000000247a54587451756972696e656c2d46696775720000789c4bb"
                                          "435554bb535562bb1353300001485030da43168e9";
// 5000 times "a", packed into a few bytes: more than a figure text may be.
constexpr std::string_view ZtxtBomb =
    "0000002d7a54587451756972696e656c2d4669677572000078daedc13101000000c2a0aceb5fc2147e40010000"
    "00006f034b6f66f23dbe051f";
// A figure of every key, 155 bytes, with dynamic Huffman codes.
constexpr std::string_view ZtxtDynamic =
    "0000008f7a54587451756972696e656c2d4669677572000078da1d8d410ec3200c047fe3530e85b46a2e7e0c49"
    "5760154c044ea5f6f525b9edaeb43381efd3b210d84fb32763373f28432c8b0ad8115ac4aad23bf8467babeb39"
    "862d75e808a5be8ece416b0959407d4b4dccf8491fb45f45443b34b2f31407734b57a1d0bf65b76a17c18246a8"
    "9dd4f11e62e477830c9dfb03b57e3602193b5c96";
// Must stay equal to what ZtxtDynamic unpacks to; the writer's test also uses it as input.
constexpr std::string_view EveryKey =
    "a=4,88&e=2,32&t=135&leitlinie=1&ergebnisse=0&probe=1&achsen=1&modus=anomalie&schritt=7&"
    "verzoegerung=12&gleichung=1&asymptoten=1&tangente=1&scheitelkreise=1";

// For an image that can be walked through but yields no usable figure, which includes damaged
// figure chunks. Unreadable is for bytes that are no PNG or break off before a figure is found.
// Both sentences quote the file name, so they fit only cases named b.png.
const std::string NoFigure = "Das Bild „b.png“ trägt keine Figur von Quirinel.";
const std::string Unreadable = "„b.png“ ist kein lesbares PNG-Bild.";

// In the tables below exactly one of text and error is filled.
struct Case {
    const char* what;
    std::string bytes;
    std::string name;
    std::string text;  // the figure text read
    std::string error; // or the sentence of the refusal
};

// Compares both fields in every case, so a figure read must leave no error and a refusal no text.
void Expect(const Case& c) {
    SCOPED_TRACE(c.what);
    const FigureSource source = FigureOfFile(c.bytes, c.name);
    EXPECT_EQ(source.text, c.text);
    EXPECT_EQ(source.error, c.error);
}

TEST(FigureOfFile, PngTextChunkWhereverItStands) {
    const std::string whole = Png({Text, Idat, Iend});
    // The cuts depend on chunk sizes: Head has 33 bytes, Text 39, Idat 24, Iend 12. Whole has 108;
    // without its last 20 it ends at 88, inside Idat but after Text (which ends at 72), so the
    // figure still counts. Cut at 40, the second ends inside Idat, before Text. Cut at 60, the
    // third has all of Idat (up to 57) but a broken Iend: with no figure found, that is
    // unreadable, not merely without a figure.
    const Case cases[] = {
        {"before the image data", whole, "b.png", "a=5&e=3&t=60", ""},
        {"after the image data", Png({Idat, Text, Iend}), "b.png", "a=5&e=3&t=60", ""},
        {"among other text", Png({OtherKey, Idat, Text, Iend}), "b.png", "a=5&e=3&t=60", ""},
        {"Latin-1", Png({Latin1, Idat, Iend}), "b.png", "a=5&e=3&\xc3\xa4=1", ""},
        {"iTXt, fixed codes", Png({ItxtFixedHuffman, Idat, Iend}), "b.png", "a=5&e=3&t=60", ""},
        {"zTXt, stored", Png({ZtxtStored, Idat, Iend}), "b.png", "a=5&e=3&t=60", ""},
        {"zTXt, dynamic codes", Png({Idat, ZtxtDynamic, Iend}), "b.png", std::string(EveryKey), ""},
        {"no chunk", Png({Idat, Iend}), "b.png", "", NoFigure},
        {"another keyword", Png({OtherKey, Idat, Iend}), "b.png", "", NoFigure},
        {"damaged chunk", Png({TextBadChecksum, Idat, Iend}), "b.png", "", NoFigure},
        {"damaged packing", Png({Idat, ZtxtBadAdler, Iend}), "b.png", "", NoFigure},
        {"packed beyond the limit", Png({Idat, ZtxtBomb, Iend}), "b.png", "", NoFigure},
        {"cut after the chunk", whole.substr(0, whole.size() - 20), "b.png", "a=5&e=3&t=60", ""},
        {"cut before the chunk", Png({Idat, Text, Iend}).substr(0, 40), "b.png", "", Unreadable},
        {"cut without a chunk", Png({Idat, Iend}).substr(0, 60), "b.png", "", Unreadable},
        {"no PNG, by the name", "GIF89a", "b.png", "", Unreadable},
        {"the signature tells, not the name", whole, "b.quirinel", "a=5&e=3&t=60", ""},
    };
    for (const Case& c : cases) Expect(c);
}

TEST(FigureOfFile, SvgMetadataAndOtherFiles) {
    const std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">";
    const std::string noFigure = "Die Grafik „g.svg“ trägt keine Figur von Quirinel.";
    const std::string broken = "„g.svg“ ist keine lesbare SVG-Grafik.";
    // The root element may stay open, as in the first case, but the figure's own element must be
    // closed. In the second, the commented-out element is passed over, and &#38;, the CDATA part
    // and &#x39; (the digit 9) join up to a=3&e=5&t=90. A figure file's text comes back unchanged
    // and unparsed, and the limit itself is still allowed.
    const Case cases[] = {
        {"the applet's element", svg + "<metadata id=\"quirinel-figur\">a=3&amp;e=5</metadata>",
         "g.svg", "a=3&e=5", ""},
        {"beside another one, quoted otherwise",
         svg + "<metadata id=\"andere\">a=1</metadata><!-- <metadata id=\"quirinel-figur\"> -->"
               "<svg:metadata class='x' id = 'quirinel-figur'>a=3&#38;e=<![CDATA[5&]]>t=&#x39;0"
               "</svg:metadata></svg>",
         "g.svg", "a=3&e=5&t=90", ""},
        {"without it", svg + "<rect width=\"1\" height=\"1\"/></svg>", "g.svg", "", noFigure},
        {"an empty element", svg + "<metadata id=\"quirinel-figur\"/></svg>", "g.svg", "",
         noFigure},
        {"not closed", "<svg><metadata id=\"quirinel-figur\">a=5&amp;e=3</svg>", "g.svg", "",
         broken},
        {"an unknown entity", svg + "<metadata id=\"quirinel-figur\">a=5&zwei;</metadata>", "g.svg",
         "", broken},
        {"a tag cut off", svg + "<metadata id=\"quirinel-figur", "g.svg", "", broken},
        {"no SVG", "<html></html>", "g.svg", "", broken},
        {"a figure file", "# Aufgabe\na=5\ne=3\n", "f.quirinel", "# Aufgabe\na=5\ne=3\n", ""},
        {"a PDF", "%PDF-1.4\n", "blatt.pdf", "",
         "Aus einer PDF-Datei liest Quirinel keine Figur; öffnen Sie das Bild als PNG oder SVG "
         "oder die Figurdatei (.quirinel)."},
        {"over the limit", std::string(FigureFileLimit + 1, 'a'), "groß.quirinel", "",
         "Die Datei „groß.quirinel“ ist größer als 8 MB; so große Dateien öffnet Quirinel "
         "nicht."},
        {"at the limit", std::string(FigureFileLimit, 'a'), "f.quirinel",
         std::string(FigureFileLimit, 'a'), ""},
    };
    for (const Case& c : cases) Expect(c);
}

// The applet's PNG: its text chunk before the image data, read back as written; no PNG, no
// chunk.
TEST(PngWithFigure, CarriesTheTextBeforeTheImageData) {
    // Has no text chunk, so a figure read back can only come from PngWithFigure.
    const std::string plain = Png({Idat, Iend});
    const std::string png = PngWithFigure(plain, EveryKey);
    EXPECT_EQ(FigureOfFile(png, "b.png").text, EveryKey);
    // If the chunk were missing, find would return npos, the largest value, and the comparison
    // would fail.
    EXPECT_LT(png.find("iTXtQuirinel-Figur"), png.find("IDAT"));
    // The sizes are halved because the constants are hex: the last 24 + 12 = 36 bytes, image data
    // and end chunk, must be taken over unchanged.
    EXPECT_EQ(png.substr(png.size() - Idat.size() / 2 - Iend.size() / 2),
              plain.substr(plain.size() - Idat.size() / 2 - Iend.size() / 2));
    EXPECT_EQ(PngWithFigure("GIF89a", "a=5"), "");
    // 20 bytes end inside Head, after the signature, so a matching signature alone is not enough;
    // the answer is an empty string here too.
    EXPECT_EQ(PngWithFigure(plain.substr(0, 20), "a=5"), "");
}

} // namespace
