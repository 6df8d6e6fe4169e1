#include "app/placeholder_home.h"

#include "core/app_delegate.h"
#include "engine/base/scene.h"

eng::Scene* PlaceholderHome::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->setName(kName);
    return scene;
}

void PlaceholderHome::registerAsHome() {
    xjqz_app_delegate::setHomeSceneBuilder(&PlaceholderHome::scene);
}
