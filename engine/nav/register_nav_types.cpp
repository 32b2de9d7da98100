#include "engine/nav/register_nav_types.h"

#include "engine/content/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"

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
    r.Struct<NavBuildSettings>("NavBuildSettings")
        .Field("agentRadius", &NavBuildSettings::agentRadius)
        .Field("agentHeight", &NavBuildSettings::agentHeight)
        .Field("agentClimb", &NavBuildSettings::agentClimb)
        .Field("maxSlopeDegrees", &NavBuildSettings::maxSlopeDegrees)
        .Field("cellSize", &NavBuildSettings::cellSize)
        .Field("cellHeight", &NavBuildSettings::cellHeight);
    r.Enum<NavCollectObjects>({{"All", 0}, {"Children", 1}});
    r.Component<NavMeshSurface>("NavMeshSurface")
        .Field("collectObjects", &NavMeshSurface::collectObjects)
        .Field("settings", &NavMeshSurface::settings);
}

}  // namespace engine
