/*
 * Builds one hand-written list of component type names, taking each from the kTypeName of a class
 * whose header is included above the list. Naming the classes in code is what ties them to this
 * translation unit, so a caller of Names() pulls them in as well. A type added to the list needs
 * its include here too.
 */
#include "gameplay/GameplayComponents.h"

#include "gameplay/AnimSpriteMask.h"
#include "gameplay/AssembleOb.h"
#include "gameplay/BaseOb.h"
#include "gameplay/BaseObDeran.h"
#include "gameplay/BaseTool.h"
#include "gameplay/CleanNhoi.h"
#include "gameplay/CleanObject.h"
#include "gameplay/ClothesOb.h"
#include "gameplay/Curtain.h"
#include "gameplay/DisAssembleOb.h"
#include "gameplay/FilmProtector.h"
#include "gameplay/GlassPhone.h"
#include "gameplay/GlassPiece.h"
#include "gameplay/GlassProtector.h"
#include "gameplay/HeadOfTweer.h"
#include "gameplay/ItemArrange.h"
#include "gameplay/ItemDecor.h"
#include "gameplay/PhoneScrProtector.h"
#include "gameplay/ShowerTools.h"
#include "gameplay/SpawnObject.h"
#include "gameplay/Stone.h"
#include "gameplay/TapeCleanTool.h"
#include "gameplay/TrashOb.h"
#include "gameplay/TrashPool.h"
#include "gameplay/Tweezer.h"
#include "gameplay/VotRac.h"
#include "gameplay/WipeBag.h"

const std::vector<std::string_view>& GameplayComponents::Names() {
    // Filled on the first call and shared by later ones; C++ runs this initialisation once even if
    // threads race to it. The entries are views that own no characters, so each kTypeName must
    // outlive the list.
    static const std::vector<std::string_view> names = {
        AnimSpriteMask::kTypeName, BaseTool::kTypeName,       CleanObject::kTypeName,    TapeCleanTool::kTypeName,
        CleanNhoi::kTypeName,      ShowerTools::kTypeName,    SpawnObject::kTypeName,    Tweezer::kTypeName,
        HeadOfTweer::kTypeName,    PhoneScrProtector::kTypeName, WipeBag::kTypeName,     GlassPhone::kTypeName,
        GlassPiece::kTypeName,     GlassProtector::kTypeName, BaseOb::kTypeName,         BaseObDeran::kTypeName,
        AssembleOb::kTypeName,     FilmProtector::kTypeName,  DisAssembleOb::kTypeName,  Curtain::kTypeName,
        Stone::kTypeName,          ItemArrange::kTypeName,    ItemDecor::kTypeName,      TrashOb::kTypeName,
        TrashPool::kTypeName,      ClothesOb::kTypeName,      VotRac::kTypeName,
    };
    return names;
}
