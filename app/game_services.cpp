#include "app/game_services.h"

#include "core/app.h"
#include "data/content/current_game.h"
#include "data/content/level_load.h"
#include "data/content/level_model.h"
#include "play/level_obj.h"
#include "play/level_reader.h"
#include "play/score_rules.h"

namespace zarvo {

void InstallGameServices() {
    LevelLoad::RegisterLevelModel(std::make_shared<LevelModelFor<levelobj>>());
    ZRF::X::RegisterScoreRules();
    App::gameServices().StartCurrentGameDownloads = [](App& app) {
        if (App::CG)
            App::CG->StartDownloads(app);
    };
}

}  // namespace zarvo
