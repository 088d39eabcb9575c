// TFlag::Check: the one flag operation that touches the scene.
#include "frame/flags.h"
#include "platform/kit/entity.h"

int TFlag::Check(const std::string& key, TEntity* entity) {
    if (Get(key) != 0)
        ShowEntity(entity);
    else
        HideEntity(entity);
    return 0;
}
