#include "lookup/LookupStartUp.h"

#include "app/StartUp.h"
#include "data/DB_Dll.h"
#include "lookup/Def_QConsulta.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/support/AppFolder.h"

#include <QFileInfo>

namespace vta::lookup {

void prepareLookups() {
    Lib_ClsCons3 &controller = lookupController();
    controller.gConnString = data::mainDb().gConnString;
    controller.gUsarMascarasConsultas = true;
    controller.gRutaMascaraConsultas = support::applicationFolder() + QStringLiteral("consultas.qdx");
    // A mask file copied from a Windows workstation may be named in capitals.
    if (!QFileInfo::exists(support::existingFileIgnoringCase(controller.gRutaMascaraConsultas)))
        CrearMascarasPorDefecto();
}

void installLookupPreparation() {
    app::setLookupPreparation(&prepareLookups);
}

} // namespace vta::lookup
