#pragma once
// Platform plug-ins: the interfaces the app calls, the implementations the runner registers.
