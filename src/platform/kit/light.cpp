/*
 * Makes a light of the given type, stored unchecked.
 */
#include "platform/kit/light.h"

std::shared_ptr<TLight> CreateLight(int type, Ref<TEntity> parent) {
    auto light = AttachEntity(std::make_shared<TLight>(), parent);
    light->type = type;
    return light;
}
