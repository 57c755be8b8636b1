/*
 * Reparents the trash to a touching object by tag; a later contact replaces the parent.
 */
#include "gameplay/TrashPool.h"

#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"

void TrashPool::OnTriggerEnter(engine::Collider2D* other) {
    if (other && other->gameObject()->CompareTag("AreaEffect")) sceneObject()->SetParent(other->gameObject());
}
