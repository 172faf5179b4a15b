#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <map>
#include "core/model/Layer.h"

class PatchLayGridCont;
class QlbBut;
class QWidget;

// The source picker of the layer-copy windows ("Copy Layers from other Programs", "Patch
// Maker"): the source buttons "U - 1" to "F - 4" in two rows of four and "By Category" above
// them, and the program-layer list that they fill. A row shows its place in the list, "A:" with
// the program's layer-A name and "B:" with its layer-B name, read from the bank store at every
// paint. The host hears of a click on a row's half through layerChosen.
class LayerSourcePicker : public QObject
{
    Q_OBJECT

public:
    // Puts the buttons on host with "U - 1" at buttonOrigin (the rows 54 pixels apart
    // across and 21 down, "By Category" 108 right of and 21 above the origin) and the list at
    // grid. buttonName names the buttons ("ButF", "BUT_A") with their index.
    LayerSourcePicker(QWidget *host, QPoint buttonOrigin, QRect grid, const QString &buttonName);

    static constexpr int CategorySource = 11;

    PatchLayGridCont *LayGrid() const { return m_grid; }
    // The source button of that index (0-7, 11), nullptr for any other.
    QlbBut *button(int index) const;

    // Fills the list: 0-7 the bank's 128 programs, 11 the programs of a category chosen from a
    // menu (a dismissed menu keeps the list); the chosen row and layer stay as they are.
    void PopulateList(int source);
    // The category chosen from a pop-up menu of the library's 26 names; -1 when dismissed.
    qint64 PopulateCatMenu();
    // Appends every program of banks 0-7 of the category (a stored category above 25 counts
    // as 0).
    void PopulateCateg(qint64 category);
    QString LayGrid_GetCaption(qint64 row, qint64 column) const;
    // The bank and program of the chosen row; false when no row of the list is chosen.
    bool chosen(qint64 &bank, qint64 &program) const;

signals:
    void layerChosen(qint64 row, Layer layer);

private:
    PatchLayGridCont *m_grid = nullptr;
    std::map<int, QlbBut *> m_buttons;
};
