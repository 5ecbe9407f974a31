/*
 * Tests the instance pointers of six machine pages in a fixed order and returns the name of the
 * first that is set, so with two pages open the one tested earlier is reported.
 */
#include "UI/mainwindow_busypages.h"

#include "UI/home.h"
#include "UI/loadfilament.h"
#include "UI/platformlevel.h"
#include "UI/steeringenginedebug.h"
#include "UI/unloadfilament.h"
#include "UI/zcalibration.h"

const char* openMachinePage()
{
    if (LoadFilament::instLoadFilament)
        return "LoadFilament";
    if (UnloadFilament::instUnloadFilament)
        return "UnloadFilament";
    if (PlatformLevel::instPlatformLevel)
        return "PlatformLevel";
    if (ZCalibration::instZCalibration)
        return "ZCalibration";
    if (Home::instHome)
        return "Home";
    if (SteeringEngineDebug::instSteeringEngineDebug)
        return "SteeringEngineDebug";
    return nullptr;
}
