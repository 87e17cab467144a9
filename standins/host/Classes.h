/*
 * Lists the classes that can be created: DllGetClassObject searches it by id, and the class object
 * then calls create for each instance.
 */
#pragma once

#include "host/KEvent.h"
#include "host/KItems.h"
#include "standins/host/Object.h"

namespace host {

struct Class {
    const CLSID& id;
    Method creation;
    IUnknown* (*create)();
};

inline const Class kClasses[] = {
    {__uuidof(KItem), Method::CreateItem, NewItem},
    {__uuidof(KEnum), Method::CreateCollection, NewCollection},
    {__uuidof(_KEventDispatcher), Method::CreateDispatcher, NewDispatcher},
};

}  // namespace host
