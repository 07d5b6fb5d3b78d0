// What the path request and the walking step share: how a found path is handed on, and when a request is queued.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CGameSprite;
class CSearchRequest;

// A leader's path goes to its group, and a follower that waited for it may start.
void OnPathFound(CGameSprite& creature, const std::vector<int32_t>& path);

// To the path search at once, unless it is to wait some updates first.
void QueueWhenDue(const std::shared_ptr<CSearchRequest>& request);
