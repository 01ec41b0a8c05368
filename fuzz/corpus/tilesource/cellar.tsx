<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.1" name="cellar" tilewidth="32" tileheight="32" tilecount="4" columns="2">
 <image source="cellar.png" width="64" height="64"/>
 <tile id="0">
  <properties>
   <property name="Shape" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="Shape" type="int" value="0"/>
   <property name="OverFlag" type="bool" value="true"/>
   <property name="CutList" value="7,8"/>
  </properties>
  <animation>
   <frame tileid="2" duration="100"/>
   <frame tileid="3" duration="100"/>
   <frame tileid="1" duration="100"/>
  </animation>
 </tile>
 <tile id="3">
  <properties>
   <property name="Shape" type="int" value="1"/>
   <property name="picture" value="1:64x40"/>
   <property name="Frames" value="9"/>
  </properties>
  <animation>
   <frame tileid="0" duration="100"/>
  </animation>
 </tile>
 <tile id="700">
  <properties>
   <property name="shape" type="int" value="0"/>
   <property name="Door" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
