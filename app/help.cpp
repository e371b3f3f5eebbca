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
<p>Mit der Maus lassen sich die Punkte A, B und F verschieben. Zeigt der Mauszeiger eine
Hand, kann der Punkt darunter gegriffen werden.</p>
<p>Unter <b>Beschreibung</b> steht, was man in dieser Anwendung untersuchen kann.</p>
<p>Die Taste F1 öffnet diese Hilfe.</p>
)";

const char* const AppletPage = R"(
<h2>Quirinel: Ellipse und Hyperbel</h2>
<p>Die Figur wird durch drei Punkte bestimmt: den Hauptscheitel A auf der waagerechten Achse,
den Nebenscheitel B auf der senkrechten Achse und den Brennpunkt F. Liegt F näher an O als A,
entsteht eine Ellipse, sonst eine Hyperbel. Der zweite Brennpunkt, der Punkt P auf der Kurve
und die Brennstrahlen werden daraus berechnet.</p>

<h3>Punkte mit der Maus verschieben</h3>
<ul>
<li><b>A</b> lässt sich waagerecht verschieben; B wird dabei so angepasst, dass die Figur ein
Kegelschnitt bleibt.</li>
<li><b>B</b> lässt sich senkrecht verschieben; dabei wandert der Brennpunkt F mit.</li>
<li><b>F</b> lässt sich waagerecht verschieben; B passt sich an. Zieht man F über A hinaus,
wird aus der Ellipse eine Hyperbel und umgekehrt.</li>
<li>Die <b>Leitlinie</b> lässt sich an ihrem Griffpunkt waagerecht verschieben, solange sie
angezeigt wird; dabei ändert sich A.</li>
</ul>
<p>Über einem greifbaren Punkt wird der Mauszeiger zur Hand.</p>

<h3>Anomalie</h3>
<p>Der Schieberegler <b>Anomalie</b> legt den Winkel in Grad fest, zu dem der Punkt P auf der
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

} // namespace

QString HelpText(int context) {
    return QString::fromUtf8(context == AppletHelpContext ? AppletPage : GeneralPage);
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
        browser->setFont(tk::pixelFont(13));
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
