#include "app/ParameterModelServices.h"

#include "controls/QlbVirContPainter.h"
#include "core/model/ModuleNew.h"
#include "core/model/QlbVirCont.h"

namespace App {

namespace {

// Every parameter record with a place on a panel paints its own picture; a record whose caption
// or visibility changed shows its value again, sending nothing.
class ProgramRecords final : public QlbVirContServices
{
public:
    std::unique_ptr<QlbVirContDrawing> MakeDrawing() const override { return std::make_unique<QlbVirContPainter>(); }
    void ShowAgain(QlbVirCont &r) const override
    {
        ModuleNew::SendParamChange(1, r.xIndex, r.Param, r.NRPN, r.xValue, false);
    }
};

const ProgramRecords programRecords;

} // namespace

void installParameterModelServices()
{
    QlbVirCont::installServices(&programRecords);
}

} // namespace App
