#include "standins/client/Event.h"

namespace client {

Event::Event(const Item& eventItem)
    : properties(eventItem),
      method(static_cast<Method>(eventItem.Integer(event::Method))),
      type(static_cast<EventType>(eventItem.Integer(event::EventType))),
      status(static_cast<ItemStatus>(eventItem.Integer(event::ItemStatus))),
      device(static_cast<DeviceEvent>(eventItem.Integer(event::DeviceEvent))),
      item(eventItem.ItemIn(event::Item)),
      serialNumber(eventItem.Text(event::SerialNumber)),
      errorXml(eventItem.Text(event::ErrorXML)) {
    if (type != EventType::Progress) return;
    progress = {.done = eventItem.Integer(event::Done),
                .total = eventItem.Integer(event::Total),
                .doneItem = eventItem.Integer(event::DoneItem),
                .totalItem = eventItem.Integer(event::TotalItem),
                .doneItemCount = eventItem.Integer(event::DoneItemCount),
                .totalItemCount = eventItem.Integer(event::TotalItemCount)};
}

}  // namespace client
