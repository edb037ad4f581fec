#pragma once
// Keeper of the named time-span records.
class RTSManager {};
