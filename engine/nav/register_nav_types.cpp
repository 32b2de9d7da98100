#include "engine/nav/register_nav_types.h"

#include "engine/content/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"

namespace engine {

void RegisterNavTypes(TypeRegistry& r) {
    r.Struct<NavAgentParams>("NavAgentParams")
        .Field("speed", &NavAgentParams::speed)
        .Field("acceleration", &NavAgentParams::acceleration)
        .Field("angularSpeed", &NavAgentParams::angularSpeed)
        .Field("radius", &NavAgentParams::radius)
        .Field("height", &NavAgentParams::height)
        .Field("obstacleAvoidance", &NavAgentParams::obstacleAvoidance);
    r.Component<NavMeshAgent>("NavMeshAgent")
        .Field("params", &NavMeshAgent::params)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
    r.Enum<NavObstacleShape>({{"Capsule", 0}, {"Box", 1}});
    r.Component<NavMeshObstacle>("NavMeshObstacle")
        .Field("shape", &NavMeshObstacle::shape)
        .Field("center", &NavMeshObstacle::center)
        .Field("radius", &NavMeshObstacle::radius)
        .Field("height", &NavMeshObstacle::height)
        .Field("size", &NavMeshObstacle::size)
        .Field("carve", &NavMeshObstacle::carve);
}

}  // namespace engine
