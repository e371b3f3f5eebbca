#include "app/help.h"

#include "toolkit/panel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const char* const GeneralPage = R"(
<h2>Quirinel</h2>
<p>Quirinel zeigt Ellipsen und Hyperbeln als Kegelschnitte um den festen Mittelpunkt O.
Die Figur wird im weißen Zeichenbereich links gezeigt, die Bedienelemente stehen in der
grauen Spalte rechts.</p>
<p>Mit der Maus lassen sich die Punkte A, B und F1 verschieben. Zeigt der Mauszeiger eine
Hand, kann der Punkt darunter gegriffen werden.</p>
<p>Unter <b>Beschreibung</b> steht, was man in dieser Anwendung untersuchen kann.</p>
<p>Die Taste F1 öffnet diese Hilfe.</p>
)";

// Every number and formula stated here is checked against the applet's own computations by
// tests/app/test_help.cpp; a change of a number needs a change there.
const char* const AppletPage = R"(
<h2>Quirinel: Ellipse und Hyperbel</h2>
<p>Die Figur wird durch drei Punkte bestimmt: den Hauptscheitel <b>A</b> auf der waagerechten
Achse, den Nebenscheitel <b>B</b> auf der senkrechten Achse und den Brennpunkt <b>F1</b>. Daraus
werden berechnet: der zweite Brennpunkt <b>F2</b> (das Spiegelbild von F1 an O), der Punkt
<b>P</b> auf der Kurve, die grünen Brennstrahlen PF1 und PF2 und die <b>Leitlinie</b>.
<b>O</b> ist der feste Mittelpunkt. Alle Längen werden in Achseneinheiten angegeben; eine
Einheit ist der Abstand zweier Teilstriche der Koordinatenachsen.</p>

<h3>Ellipse und Hyperbel über die Brennpunkte</h3>
<p>Eine <b>Ellipse</b> besteht aus allen Punkten P, deren Abstände zu den beiden Brennpunkten
zusammen immer gleich groß sind:<br>
&nbsp;&nbsp;PF1 + PF2 = 2a</p>
<p>Eine <b>Hyperbel</b> besteht aus allen Punkten P, bei denen der Unterschied der beiden
Abstände immer gleich groß ist:<br>
&nbsp;&nbsp;|PF1 − PF2| = 2a</p>
<p>Die Längen PF1 und PF2 stehen unter <b>Ergebnisse</b>; mit der <b>Probe</b> (siehe unten)
rechnet das Programm die Summe oder den Unterschied gleich mit.</p>

<h3>Halbachsen a und b, Exzentrizität e</h3>
<p>a = OA ist die Halbachse a, b = OB die Halbachse b, e = OF1 die (lineare) Exzentrizität.
Liegt F1 näher an O als A (e &lt; a), entsteht eine Ellipse, sonst (e ≥ a) eine Hyperbel.
Zwischen den drei Längen gilt:<br>
&nbsp;&nbsp;Ellipse: e² = a² − b²<br>
&nbsp;&nbsp;Hyperbel: e² = a² + b²</p>
<p>Beispiel Ellipse: a = 5, b = 4, e = 3, denn 5² − 4² = 25 − 16 = 9 = 3².<br>
Beispiel Hyperbel: a = 3, b = 4, e = 5, denn 3² + 4² = 9 + 16 = 25 = 5².</p>

<h3>Numerische Exzentrizität ε</h3>
<p>ε = e/a (Anzeige „numer.Exzentrizität“) sagt, wie weit die Brennpunkte im Verhältnis zur
Halbachse a von O entfernt sind.</p>
<ul>
<li>ε &lt; 1: Ellipse. Bei ε = 0 liegen F1 und F2 auf O, und die Ellipse ist ein Kreis.</li>
<li>ε &gt; 1: Hyperbel.</li>
<li>ε = 1: e = a. Eine Parabel kann es hier nicht geben, weil der Mittelpunkt O fest ist; die
Figur entartet: b = 0, und die Kurve fällt auf die waagerechte Achse.</li>
</ul>
<p>Liegt A auf O (a = 0), hat ε keinen Wert; die Anzeige zeigt „-“.</p>

<h3>Halbparameter p/2</h3>
<p>Das Programm zeigt den Halbparameter p/2 = b²/(2a). Dabei ist p = b²/a der Abstand von F1
zur Kurve, senkrecht zur waagerechten Achse gemessen. Beispiel: a = 5, b = 4 ergibt
p/2 = 16/10 = 1,6. Bei a = 0 zeigt die Anzeige „-“.</p>

<h3>Anomalie und Parameterform</h3>
<p>Die Anomalie T am Schieberegler ist nicht der Winkel des Strahls von O nach P, sondern der
Parameter der Darstellung (O als Ursprung, y nach oben):<br>
&nbsp;&nbsp;Ellipse: P = (a·cos T, b·sin T)</p>
<p>Man kann sich das so vorstellen: Der Punkt (a·cos T, a·sin T) liegt auf dem Kreis um O mit
Radius a, und zwar auf dem Strahl unter dem Winkel T. P entsteht daraus, indem seine Höhe mit
dem Faktor b/a gestaucht wird. Deshalb liegt P bei T = 45° nicht auf dem 45°-Strahl von O:
Für den Winkel φ des Strahls OP gilt tan φ = (b/a)·tan T. Bei a = 5, b = 4 ist
tan φ = 0,8 und φ ≈ 38,7°. Nur bei T = 0°, 90°, 180° und 270° (und beim Kreis) stimmen beide
Winkel überein.</p>
<p>&nbsp;&nbsp;Hyperbel: P = (a·cosh τ, b·sinh τ)</p>
<p>Wegen cosh² τ − sinh² τ = 1 liegt dieser Punkt auf der Hyperbel. Das Programm gewinnt τ so
aus der Anomalie: Werte über 180° werden als negative Winkel gelesen, T′ = T − 360° (181° wie
−179°), sonst ist T′ = T; dann wird T′ ins Bogenmaß umgerechnet: τ = T′ · π/180. P liegt immer auf
dem rechten Ast: T = 0° ist sein Scheitel, bis 180° wandert P nach oben, von 181° bis 359°
kommt er von unten zurück.</p>
<p>Bei beiden Kurven ist T = 0° der Scheitel rechts von O, auch wenn A links von O liegt.</p>

<h3>Leitlinie</h3>
<p>Die Leitlinie steht senkrecht zur waagerechten Achse im Abstand a²/e von O, auf der Seite
von F2 (gegenüber von F1). Für jeden Punkt P der Kurve gilt:<br>
&nbsp;&nbsp;PF2 : PL = ε<br>
Dabei ist PL der Abstand von P zur Leitlinie. Bei der Ellipse liegt die Leitlinie außerhalb
der Kurve (a²/e &gt; a), bei der Hyperbel zwischen O und dem Scheitel (a²/e &lt; a). Beispiel:
a = 5, e = 3 ergibt den Abstand 25/3 ≈ 8,33. Liegt F1 auf O (e = 0), gibt es keine
Leitlinie.</p>

<h3>Von der Ellipse zur Hyperbel</h3>
<ul>
<li>Zieht man F1 über A hinaus nach außen (e &gt; a), wird aus der Ellipse eine Hyperbel;
zieht man F1 zurück zwischen O und A, wird wieder eine Ellipse daraus.</li>
<li>Zieht man A auf O zu, wird a kleiner. Sobald a nicht mehr größer als e ist, entsteht eine
Hyperbel. Liegt A auf O (a = 0), entartet die Figur: P liegt auf der senkrechten Linie durch
O.</li>
<li>Zieht man A über O hinweg auf die andere Seite, zählt nur der Abstand a = OA: es entsteht
wieder eine Kurve derselben Form.</li>
</ul>

<h3>Probe</h3>
<p>Mit <b>Strg+K</b> oder mit <b>Probe</b> im Kontextmenü der Zeichenfläche (rechte
Maustaste) schaltet man die Probe ein und aus. Sie steht unter den Ergebnissen:</p>
<ul>
<li>bei der Ellipse PF1 + PF2 = … = 2a,</li>
<li>bei der Hyperbel |PF1 − PF2| = … = 2a,</li>
<li>wenn die Leitlinie eingeschaltet ist, zusätzlich PF2 : PL = … = ε.</li>
</ul>
<p>Die Probe rechnet mit PF1, PF2 und a, wie sie unter „Ergebnisse“ stehen, also auf zwei
Stellen gerundet; das Verhältnis zeigt sie wie ε mit drei Stellen. Stimmen beide Seiten in
der Anzeige nicht überein, stehen beide Werte da, getrennt durch ≠. Wo ein Wert fehlt (keine
Leitlinie, weil F1 auf O liegt; P auf der Leitlinie; A auf O), steht „-“.</p>
<p><b>Warum die Ausgangsfigur nicht aufgeht:</b> Beim Start (und nach dem Maximieren oder
Wiederherstellen des Fensters) werden A, B und F1 unabhängig voneinander gesetzt. In der
normalen Fenstergröße zeigt das Programm a = 4,48, b = 3,98 und e = 2,32. Zu a und e gehört
aber b = √(4,48² − 2,32²) ≈ 3,83. Die Probe zeigt darum bei 45°
PF1 + PF2 = 9,11 ≠ 8,96 = 2a. Der erste Zug an A, B oder F1 berechnet den anderen Punkt aus
e² = a² − b² (bei der Hyperbel e² = a² + b²) neu. Zieht man A zum Beispiel auf a = 4,88, zeigt
die Probe PF1 + PF2 = 9,76 = 2a.</p>
<p>Die Punkte liegen auf ganzen Bildpunkten, darum erfüllt auch eine gezogene Figur die
Beziehung nur fast. In der letzten Stelle kann die Probe deshalb abweichen, bei a = 4,88 etwa
PF2 : PL = 0,476 ≠ 0,475 = ε.</p>

<h3>Punkte mit der Maus verschieben</h3>
<ul>
<li><b>A</b> lässt sich waagerecht verschieben; B wird dabei so angepasst, dass die Figur ein
Kegelschnitt bleibt.</li>
<li><b>B</b> lässt sich senkrecht verschieben; dabei wandert der Brennpunkt F1 mit.</li>
<li><b>F1</b> lässt sich waagerecht verschieben; B passt sich an.</li>
<li>Die <b>Leitlinie</b> lässt sich an ihrem Griffpunkt waagerecht verschieben, solange sie
angezeigt wird; dabei ändert sich A.</li>
</ul>
<p>Über einem greifbaren Punkt wird der Mauszeiger zur Hand.</p>

<h3>Anomalie einstellen</h3>
<p>Der Schieberegler <b>Anomalie</b> legt den Winkel T in Grad fest, zu dem der Punkt P auf der
Kurve gehört. Mit den beiden kleinen Pfeilen daneben ändert sich der Winkel um jeweils ein
Grad; hält man einen Pfeil gedrückt, läuft der Wert weiter.</p>

<h3>Kontrollkästchen</h3>
<ul>
<li><b>Leitlinie</b> blendet die Leitlinie mit ihrem Griffpunkt ein oder aus.</li>
<li><b>Punkt bewegen</b> bestimmt, was die Simulation tut: Ist das Kästchen angekreuzt, läuft
der Punkt P auf der Kurve weiter, sonst wird der Punkt A hin und her verschoben.</li>
<li><b>Ergebnisse</b> zeigt die Halbachsen, die lineare und die numerische Exzentrizität,
den Halbparameter und die Abstände PF1, PF2 und PO an.</li>
</ul>

<h3>Koordinatenachsen</h3>
<p>Die Schaltfläche mit dem Achsenkreuz am rechten Ende der Titelleiste schaltet die
Koordinatenachsen ein und aus. Sie ist zu sehen, wenn das Fenster maximiert ist.</p>

<h3>Simulation</h3>
<p>Die Schaltfläche <b>Simulation</b> startet den Ablauf, <b>Stopp</b> hält ihn an. Unter
<b>Verzögerung</b> stellt man die Zeit zwischen zwei Schritten in Millisekunden ein, unter
<b>Schrittweite</b> die Größe eines Schrittes: Grad der Anomalie oder Bildpunkte, um die A
verschoben wird.</p>
<p>Wird das Fenster maximiert oder wiederhergestellt, hält die Simulation an und die Punkte
kehren in ihre Ausgangslage zurück.</p>

)";

// The tasks and their solutions close the applet's page.
const char* const AppletTasks = R"(
<h3>Aufgaben</h3>
<p>Schalte dazu <b>Ergebnisse</b> ein.</p>
<ol>
<li>Schalte die Probe ein und ziehe A ein kleines Stück. Stelle dann mit der Anomalie drei
verschiedene Lagen von P ein und prüfe jedes Mal PF1 + PF2.</li>
<li>Für welche Lage von F1 wird die Kurve ein Kreis? Was zeigen e, ε und b?</li>
<li>Ziehe A so, dass a = 5 angezeigt wird, und dann F1 so, dass e = 3 angezeigt wird. Welchen
Wert zeigt b? Prüfe e² = a² − b².</li>
<li>Ziehe F1 so, dass ε = 0,5 wird. Wie groß ist dann e im Verhältnis zu a?</li>
<li>Berechne für die Ellipse aus Aufgabe 3 den Halbparameter p/2 und vergleiche mit der
Anzeige.</li>
<li>Stelle a = 3 und e = 5 ein. Was für eine Kurve entsteht? Welche Werte zeigen b und ε?
Prüfe e² = a² + b².</li>
<li>Schalte für die Ellipse aus Aufgabe 3 die Leitlinie ein. In welchem Abstand von O und auf
welcher Seite liegt sie? Prüfe mit der Probe PF2 : PL für mehrere Anomalien.</li>
<li>Stelle für die Ellipse aus Aufgabe 3 die Anomalie 45° ein. Liegt P auf dem 45°-Strahl von
O? Bei welchen Anomalien liegt P auf dem Strahl unter dem Winkel T?</li>
<li>Starte das Programm neu und schalte die Probe ein, ohne etwas zu ziehen. Warum stimmen die
beiden Seiten nicht überein? Was ändert ein Zug an A?</li>
<li>Ziehe A langsam auf O zu. Wann wird aus der Ellipse eine Hyperbel? Was zeigen ε und p/2,
wenn A auf O liegt?</li>
</ol>

<h3>Lösungen</h3>
<ol>
<li>Die Summe ist bei jeder Lage von P gleich: PF1 + PF2 = 2a. Höchstens in der letzten Stelle
kann die Probe abweichen (siehe „Probe“).</li>
<li>F1 muss auf O liegen. Dann ist e = 0, ε = 0 und b = a; die Leitlinie verschwindet.</li>
<li>b = 4, denn 5² − 4² = 25 − 16 = 9 = 3². Die Probe zeigt PF1 + PF2 = 10 = 2a.</li>
<li>ε = e/a = 0,5 heißt: e ist halb so groß wie a, bei a = 5 also e = 2,5.</li>
<li>p/2 = b²/(2a) = 16/10 = 1,6, wie angezeigt.</li>
<li>Eine Hyperbel (e &gt; a). b = 4 und ε = 5/3 ≈ 1,667, denn 3² + 4² = 9 + 16 = 25 = 5². Die
Probe zeigt |PF1 − PF2| = 6 = 2a.</li>
<li>Im Abstand a²/e = 25/3 ≈ 8,33 von O, auf der Seite von F2 (gegenüber von F1). Die Probe
zeigt bei
jeder Anomalie PF2 : PL = 0,6 = ε.</li>
<li>Nein: tan φ = (4/5)·tan 45° = 0,8, also φ ≈ 38,7°. Nur bei T = 0°, 90°, 180° und 270°
liegt P auf dem Strahl unter dem Winkel T.</li>
<li>b = 3,98 ist unabhängig von a und e gesetzt; zu a = 4,48 und e = 2,32 gehört
b ≈ 3,83. Darum PF1 + PF2 = 9,11 ≠ 8,96 = 2a. Ein Zug an A berechnet B neu; danach stimmt
die Probe bis auf die letzte Stelle.</li>
<li>Sobald a nicht mehr größer als e ist, also ε ≥ 1. Bei a = e ist ε = 1 und b = 0. Liegt A
auf O, zeigen ε und p/2 „-“.</li>
</ol>
)";

// The overlays of the context menu's submenu "Anzeigen", with tasks of their own. Numbers only
// as anomalies and in the formulas; tests/app/test_help.cpp checks every other one.
const char* const OverlaySection = R"(
<h3>Anzeigen: Gleichung, Asymptoten, Tangente, Scheitelkreise</h3>
<p>Im Kontextmenü der Zeichenfläche (rechte Maustaste) stehen unter <b>Anzeigen</b> vier
Ergänzungen der Figur, die man einzeln ein- und ausschaltet. Beim Start sind alle aus.</p>
<ul>
<li><b>Gleichung</b> schreibt unter die Ergebnisse (und unter die Probe) die Gleichung der Kurve
in Normalform mit den angezeigten Halbachsen a und b:<br>
&nbsp;&nbsp;Ellipse: x²/a² + y²/b² = 1<br>
&nbsp;&nbsp;Hyperbel: x²/a² − y²/b² = 1<br>
Ist a oder b null, gibt es keine solche Gleichung; dann steht dort „-“.</li>
<li><b>Asymptoten</b> zeichnet bei der Hyperbel die beiden Geraden y = (b/a)·x und
y = −(b/a)·x durch O gestrichelt ein. Die Äste kommen ihnen immer näher, ohne sie zu erreichen.
Die Ellipse hat keine Asymptoten.</li>
<li><b>Tangente</b> zeichnet die Tangente in P und, gepunktet, die Normale senkrecht dazu. Die
beiden Bögen mit Querstrich markieren die gleich großen Winkel zwischen der Tangente und den
Brennstrahlen PF1 und PF2. Bei der Ellipse heißt das: Ein Lichtstrahl aus F1 wird an der Kurve
so gespiegelt, dass er durch F2 geht. Bei der Hyperbel halbiert die Tangente den Winkel zwischen
PF1 und PF2. Ist a oder b null, zeichnet das Programm keine Tangente.</li>
<li><b>Scheitelkreise</b> zeigt bei der Ellipse, wie P aus der Anomalie T entsteht: die Kreise
um O mit den Radien a und b, den Strahl von O unter dem Winkel T und die Linien von seinen
Schnittpunkten mit den Kreisen zu P. P hat die x-Koordinate des Schnittpunkts mit dem Kreis vom
Radius a und die y-Koordinate des Schnittpunkts mit dem Kreis vom Radius b. Bei der Hyperbel
entsteht P nicht aus einem Strahl unter dem Winkel T, sondern aus cosh und sinh (siehe
„Anomalie und Parameterform“); dort zeigt diese Anzeige nichts.</li>
</ul>
<p><b>Aufgaben zu den Anzeigen</b></p>
<ol>
<li>Schalte die Gleichung ein und ziehe A. Welche Zahlen der Gleichung ändern sich? Vergleiche
sie mit den Halbachsen unter „Ergebnisse“.</li>
<li>Schalte die Tangente ein und ändere die Anomalie. Bei welchen Anomalien steht die Tangente
der Ellipse senkrecht, bei welchen waagerecht? Was geschieht mit den beiden markierten
Winkeln?</li>
<li>Mache aus der Ellipse eine Hyperbel und schalte die Asymptoten ein. Ziehe dann B: Wie ändert
sich die Steigung der Asymptoten?</li>
<li>Schalte bei der Ellipse die Scheitelkreise ein und stelle die Anomalie 45° ein. Liegt P auf
dem gezeichneten Strahl?</li>
</ol>
<p><b>Lösungen zu den Anzeigen</b></p>
<ol>
<li>In der Gleichung stehen a und b so, wie sie unter „Ergebnisse“ angezeigt werden. Ein Zug an
A ändert a und damit auch b.</li>
<li>Senkrecht in den Scheiteln auf der waagerechten Achse (T = 0° und 180°), waagerecht in den
Scheiteln auf der senkrechten Achse (T = 90° und 270°). Die beiden Winkel sind bei jeder Lage
von P gleich groß.</li>
<li>Die Steigung ist b/a: Wird b größer, werden die Asymptoten steiler.</li>
<li>Nein (außer beim Kreis): Nur die x-Koordinate von P kommt vom Kreis mit Radius a; die
y-Koordinate kommt vom kleineren Kreis mit Radius b. Darum liegt P näher an der waagerechten
Achse als der Strahl.</li>
</ol>
)";

// The keys, on every page. Numbers are written as words: every digit in the help is checked
// against the applet by tests/app/test_help.cpp.
const char* const KeyboardSection = R"(
<h3>Tastatur</h3>
<p>Alles, was die Maus kann, geht auch mit der Tastatur:</p>
<ul>
<li><b>Tab</b> und <b>Umschalt+Tab</b> gehen von Bedienelement zu Bedienelement, auch zur
Zeichenfläche. In der Zeichenfläche wählen sie nacheinander die Punkte A, B und F1 und, wenn die
Leitlinie angezeigt wird, ihren Griffpunkt; danach geht es zum nächsten Bedienelement.</li>
<li>Die <b>Pfeiltasten</b> verschieben den gewählten Punkt um einen Bildpunkt, mit
<b>Umschalt+Pfeiltaste</b> um zehn Bildpunkte: A, F1 und den Griffpunkt der Leitlinie nach links
und rechts, B nach oben und unten. Dabei gelten dieselben Regeln wie beim Ziehen mit der
Maus.</li>
<li><b>Esc</b> bricht ein Ziehen mit der Maus ab und stellt die Figur wieder her, wie sie vor
dem Ziehen war.</li>
<li><b>Strg+Z</b> macht den letzten Zug rückgängig, <b>Strg+Umschalt+Z</b> oder <b>Strg+Y</b>
stellt ihn wieder her.</li>
<li><b>Strg+R</b> (Zurücksetzen) stellt die Ausgangsfigur wieder her.</li>
<li><b>Strg+C</b> kopiert das Bild, <b>Strg+S</b> speichert es (Bild speichern).</li>
<li><b>Strg+K</b> schaltet die Probe ein und aus.</li>
<li><b>F1</b> öffnet diese Hilfe.</li>
<li>Am Schieberegler <b>Anomalie</b> ändern die Pfeiltasten den Winkel um ein Grad,
<b>Bild auf</b> und <b>Bild ab</b> um fünf Grad. Bei <b>Verzögerung</b> und <b>Schrittweite</b>
ändern die Pfeiltasten nach oben und unten den Wert. Die <b>Leertaste</b> kreuzt ein
Kontrollkästchen an oder löst eine Schaltfläche aus.</li>
</ul>
)";

} // namespace

QString HelpText(int context) {
    if (context != AppletHelpContext)
        return QString::fromUtf8(GeneralPage) + QString::fromUtf8(KeyboardSection);
    return QString::fromUtf8(AppletPage) + QString::fromUtf8(OverlaySection) +
           QString::fromUtf8(KeyboardSection) + QString::fromUtf8(AppletTasks);
}

void ShowHelp(QWidget* owner, int context) {
    auto* dialog =
        owner->findChild<QDialog*>(QStringLiteral("HelpDialog"), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new QDialog(owner);
        dialog->setObjectName(QStringLiteral("HelpDialog"));
        dialog->setWindowTitle(QStringLiteral("Hilfe zu Quirinel"));
        dialog->setModal(false);
        dialog->resize(560, 620);
        auto* browser = new QTextBrowser(dialog);
        browser->setObjectName(QStringLiteral("HelpBrowser"));
        browser->setFont(tk::PixelFont(13));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(browser);
        layout->addWidget(buttons);
    }
    dialog->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"))->setHtml(HelpText(context));
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}
