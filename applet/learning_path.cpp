// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#include "applet/learning_path.h"

#include <array>

namespace {

// The prompts are percent-encoded where the figure text needs it: "%20" a blank, "%2C" none
// (a comma may stay), "%3D" "=", "%2B" "+", "%26" "&".
constexpr std::array Path = {
    PathTask{"Die Summe der Brennstrahlen",
             "a=4&e=2&probe=1&aufgabe=Die Probe zeigt PF1 %2B PF2. Ziehe A so, dass diese Summe "
             "10 wird, und prüfe sie für drei verschiedene Anomalien.&ziel=a:5",
             "Bei der Ellipse ist PF1 + PF2 = 2a für jede Lage von P. Die Summe 10 verlangt also "
             "a = 5, gleich welche Anomalie eingestellt ist."},
    PathTask{"Der Kreis",
             "a=4&e=2&aufgabe=Ziehe F1 so, dass die Kurve ein Kreis wird. Was zeigen dann e, ε "
             "und b?&ziel=art:kreis",
             "F1 muss auf O liegen. Dann fallen die Brennpunkte zusammen: e = 0, ε = 0 und b = a; "
             "die Leitlinie verschwindet."},
    PathTask{"Halbachsen und Brennpunkt",
             "a=4&e=2&aufgabe=Ziehe A so, dass a = 5 angezeigt wird, und dann F1 so, dass e = 3 "
             "angezeigt wird. Welchen Wert zeigt b?&ziel=a:5;e:3",
             "b = 4, denn e² = a² − b² gibt b² = 25 − 9 = 16. Die Probe zeigt PF1 + PF2 = 10 = "
             "2a."},
    PathTask{"Die numerische Exzentrizität",
             "a=5&e=3&aufgabe=Ziehe F1 so, dass ε = 0,5 wird. Wie groß ist dann e im Verhältnis "
             "zu a?&ziel=eps:0,5",
             "ε = e/a = 0,5 heißt: e ist halb so groß wie a, bei a = 5 also e = 2,5."},
    PathTask{"Der Halbparameter",
             "a=5&e=4&aufgabe=Ziehe B so, dass der Halbparameter p/2 = 1,6 wird. Welche Werte "
             "haben dann b und e?&ziel=a:5;p:3,2;art:ellipse",
             "p/2 = b²/(2a) = 1,6 mit a = 5 verlangt b² = 16, also b = 4 und e = √(25 − 16) = 3."},
    PathTask{"Von der Ellipse zur Hyperbel",
             "a=4&e=2&aufgabe=Ziehe A langsam auf O zu, bis aus der Ellipse eine Hyperbel wird. "
             "Was zeigt ε in diesem Augenblick?&ziel=art:hyperbel",
             "Sobald a nicht mehr größer als e ist, also ε ≥ 1, wird die Kurve eine Hyperbel. Bei "
             "a = e ist ε = 1 und b = 0."},
    PathTask{"Eine Hyperbel einstellen",
             "a=4&e=2&aufgabe=Stelle a = 3 und e = 5 ein. Was für eine Kurve entsteht? Welche "
             "Werte zeigen b und ε?&ziel=a:3;e:5",
             "Eine Hyperbel (e > a). b = 4 und ε = 5/3 ≈ 1,667, denn 3² + 4² = 25 = 5². Die Probe "
             "zeigt |PF1 − PF2| = 6 = 2a."},
    PathTask{"Eine steile Hyperbel",
             "a=2&b=1&art=hyperbel&aufgabe=Ziehe B so, dass die Hyperbel die numerische "
             "Exzentrizität ε = 2 hat. Wie groß ist dann b?&ziel=a:2;eps:2;art:hyperbel",
             "ε = e/a = 2 mit a = 2 heißt e = 4. Bei der Hyperbel ist e² = a² + b², also "
             "b = √(16 − 4) = √12 ≈ 3,46."},
    PathTask{"Die Leitlinie",
             "a=2&e=1&leitlinie=1&aufgabe=Die Leitlinie liegt im Abstand a²/e von O. Ziehe ihren "
             "Griffpunkt, bis sie 4,84 von O entfernt ist. Welches a gehört dazu?&ziel=a:2,2;e:1",
             "a²/e = 4,84 mit e = 1 verlangt a² = 4,84, also a = 2,2. Die Probe zeigt dann "
             "PF2 : PL = ε = 1/2,2 ≈ 0,455."},
    PathTask{"Brennstrahlen und Anomalie",
             "a=5&e=3&probe=1&aufgabe=Stelle die Anomalie so ein, dass P oberhalb der Achse liegt "
             "und von F1 genau 6,5 entfernt ist.&ziel=pf1:6,5;t<180",
             "PF1 = a + e·cos T = 5 + 3·cos T. PF1 = 6,5 verlangt cos T = 0,5, also T = 60°; dann "
             "ist PF2 = 10 − 6,5 = 3,5."},
    PathTask{"Die Asymptoten",
             "a=2&b=1&art=hyperbel&asymptoten=1&aufgabe=Ziehe B so, dass die Asymptoten unter "
             "45° ansteigen. Was gilt dann für a und b?&ziel=a:2;b:2;art:hyperbel",
             "Die Asymptoten haben die Steigung b/a. Unter 45° ist sie 1, also b = a = 2 und "
             "ε = √2 ≈ 1,414."},
    PathTask{"Die Tangente",
             "a=5&e=3&t=30&tangente=1&toleranz=0,5&aufgabe=Stelle die Anomalie so ein, dass die "
             "Tangente in P "
             "waagerecht verläuft und P oberhalb von O liegt.&ziel=t:90",
             "Bei T = 90° liegt P im Nebenscheitel oben; dort verläuft die Tangente waagerecht, "
             "ebenso bei T = 270° unten. Senkrecht ist sie bei T = 0° und 180°."},
    PathTask{"Die Gleichung",
             "a=4&e=2&gleichung=1&aufgabe=Ziehe A, B oder F1, bis die Gleichung x²/25 %2B y²/9 "
             "%3D 1 lautet.&ziel=a:5;b:3;art:ellipse",
             "x²/a² + y²/b² = 1 mit a² = 25 und b² = 9: a = 5 und b = 3, also e = √(25 − 9) = 4."},
    PathTask{"Der Kegel: gleich lange Tangenten",
             "a=5&e=3&kegel=1&toleranz=0,1&aufgabe=Im Kegelbild ist PF1 = PQ1 (rot) und PF2 = "
             "PQ2 (grün). Ziehe P im Kegelbild, bis die rote und die grüne Strecke gleich lang "
             "sind und P oberhalb der Achse liegt.&ziel=pf1:5;t<180",
             "Von P aus sind die Tangentenabschnitte an eine Kugel gleich lang: PF1 = PQ1 und "
             "PF2 = PQ2. Zusammen sind PQ1 und PQ2 das Stück der Mantellinie zwischen den beiden "
             "Berührkreisen, für jedes P gleich lang: 2a = 10. Gleich lang sind sie bei T = 90° "
             "(P im Nebenscheitel): PF1 = PF2 = a = 5."},
    PathTask{"Der Kegel: der Kreis",
             "a=4&e=2&kegel=1&aufgabe=Ziehe F1 auf O zu, bis die Kurve ein Kreis wird, und sieh "
             "im Kegelbild zu: Was geschieht mit der Ebene und den beiden Berührpunkten?"
             "&ziel=art:kreis",
             "Mit F1 auf O ist ε = cos β / cos α = 0, also β = 90°: Die Ebene steht senkrecht zur "
             "Kegelachse, und beide Kugeln berühren sie im selben Punkt, in O."},
};

} // namespace

// The span points into a constexpr array with static storage, so it and the string_views in its
// entries stay valid for the whole run. A task's position is the index that the window passes to
// openPathTask(), while progress is stored by title. Entries may therefore be reordered, but
// titles must stay unique, and a task whose title is changed counts as unsolved again.
std::span<const PathTask> LearningPath() {
    // The array takes its size from its entries: the 15 tasks have the indices 0 to 14, and one
    // appended would get 15 with no count to adjust. In an entry the goal has to agree with prompt
    // and solution in its own terms: the prompt of "Der Halbparameter" asks for p/2 = 1,6, but its
    // goal reads p:3,2, the whole of p. With a = 5 and b = 4 that is b²/a = 16/5 = 3,2. Goals are
    // separated by semicolons, because the comma serves as the decimal sign.
    return Path;
}
